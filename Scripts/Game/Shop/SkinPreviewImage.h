#pragma once
// The shop screen's window on the preview scene: while shown, its raw image draws the preview
// recorder's target. The screen and the preview scene live in different documents, so the
// image finds the recorder rather than being named by it.
#include "engine/scene/Component.h"

class SkinPreviewImage : public engine::Component {
public:
    void OnEnable() override;
};
