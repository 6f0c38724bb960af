#pragma once
// Registers the rewarded-ad button for content, once, at start-up.
namespace Corvane {
void RegisterRewardedAdTypes();
}
