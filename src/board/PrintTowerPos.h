// The layout-export button: writes every tower and rock on the board to the log as the lines
// of a level layout (" nodes[x, y].value = NodeDef.Kind;"), so a board arranged by hand can
// become a preset level.
#pragma once

#include "engine/Component.h"

#include <string>

namespace td {

class PrintTowerPos : public Component {
    COMPONENT(PrintTowerPos)
public:
    void Start() override;
    void btn_click();
    // The text btn_click logs.
    static std::string LayoutText();
};

}  // namespace td
