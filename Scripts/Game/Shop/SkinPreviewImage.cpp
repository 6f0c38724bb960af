#include "Scripts/Game/Shop/SkinPreviewImage.h"

#include "Scripts/Game/Shop/SkinRecorderManager.h"
#include "engine/ui/RawImage.h"

void SkinPreviewImage::OnEnable() {
    auto* image = GetComponent<engine::RawImage>();
    // A scene without the preview (the interface on its own) shows an empty window.
    const SkinRecorderManager* recorder = SkinRecorderManager::Instance();
    if (image) image->SetTexture(recorder ? recorder->Target() : nullptr);
}
