/*
 * Hands the bloom settings to the effect's material and works out the blurred images' size.
 */
#include "presentation/BloomRenderer.h"

#include "engine/Material.h"

#include <algorithm>

namespace td {

glm::ivec2 BloomRenderer::BlurSize(int sourceWidth, int sourceHeight) const {
    // The clamp also rules out division by zero.
    const int down = std::clamp(m_downSample, 1, 16);
    return {std::max(sourceWidth / down, 1), std::max(sourceHeight / down, 1)};
}

void BloomRenderer::OnRenderImage(Material& mat) {
    mat.SetFloat("_Threshold", m_threshold);
    mat.SetInt("_DownSample", m_downSample);
    mat.SetInt("_Iterations", m_iterations);
    mat.SetFloat("_BlurSpread", m_blurSpread);
}

}  // namespace td
