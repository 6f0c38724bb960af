/*
 * Stores the sampling settings and moves the revision on only when a value really changes.
 */
#include "engine/render/Texture.h"

namespace engine {

void Texture::SetFilterMode(FilterMode mode) {
    if (mode == m_filterMode) return;
    m_filterMode = mode;
    Touch();
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    if (mode == m_wrapMode) return;
    m_wrapMode = mode;
    Touch();
}

}  // namespace engine
