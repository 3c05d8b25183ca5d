// A picture in a UI rectangle: a texture (or plain colour), optionally filled only in part.
//
//   image->sprite = Resources::LoadTexture("ui/bar");
//   image->type = Image::Type::Filled;
//   image->fill_method = Image::FillMethod::Horizontal;
//   image->fill_amount = hp / max_hp;          // drawn clamped to 0..1
//
// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 the corner
// 0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right; Radial180 the edge 0 bottom,
// 1 left, 2 top, 3 right; Radial360 the start direction 0 down, 1 right, 2 up, 3 left.
#pragma once

#include "engine/Texture.h"
#include "engine/ui/Graphic.h"

namespace td {

class Image : public Graphic {
    COMPONENT(Image)
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    TexturePtr sprite;
    Rect uv_rect{0, 0, 1, 1};  // the part of the texture shown (atlas pictures)
    Type type = Type::Simple;
    FillMethod fill_method = FillMethod::Radial360;
    int fill_origin = 0;
    bool fill_clockwise = true;
    float fill_amount = 1;
    // Keep the picture's width:height inside the rectangle, placed by the pivot.
    bool preserve_aspect = false;

    // The part of `rect` the picture covers after preserve_aspect.
    Rect DrawRect(const Rect& rect) const;

protected:
    Vector2 pivot() const;
    void PopulateMesh(const Rect& rect, float pixelsPerUnit, std::vector<UiMesh>& out) const override;
};

}  // namespace td
