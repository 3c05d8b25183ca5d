// Bloom on the camera it sits on: the parts of the picture brighter than m_threshold, blurred
// at 1 / m_downSample of the picture's size in m_iterations rounds whose spread grows by
// m_blurSpread (1, 1.6, 2.2 texels with the defaults), added back onto the picture.
//
//   camera_object->AddComponent<BloomRenderer>()->m_threshold = 0.6f;
#pragma once

#include "presentation/PostEffectRenderer.h"

#include <glm/vec2.hpp>

namespace td {

class BloomRenderer : public PostEffectRenderer {
    COMPONENT(BloomRenderer)
public:
    float m_threshold = 0.4f;
    int m_downSample = 2;
    int m_iterations = 3;
    float m_blurSpread = 0.6f;

    std::string ShaderName() const override { return "Custom/Bloom"; }

    // Size of the blurred images for a picture of that size: integer division by the down
    // sample, which the renderer's pass takes from 1 to 16; never below 1 x 1.
    glm::ivec2 BlurSize(int sourceWidth, int sourceHeight) const;
    // Spread of blur round i (0-based), in texels of the blurred image.
    float BlurSpread(int i) const { return static_cast<float>(i) * m_blurSpread + 1; }

protected:
    void OnRenderImage(Material& mat) override;
};

}  // namespace td
