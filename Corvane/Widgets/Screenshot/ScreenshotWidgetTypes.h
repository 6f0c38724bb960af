#pragma once
// Registers the screenshot region for content, once, at start-up.
namespace Corvane {
void RegisterScreenshotWidgetTypes();
}
