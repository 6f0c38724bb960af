/*
 * Fills and empties the fields that a subclass lists in LoadOnDemandFields, either at once or
 * through pending requests kept in m_pending. Each entry there holds its request together with the
 * subscription that delivers the asset, so erasing the entry also ends the delivery.
 */
#include "Corvane/Modules/Core/ScriptableObjectExtended.h"

#include <algorithm>

#include "engine/assets/Resources.h"

namespace Corvane {

// "Assets/Resources/Icons/coin.png" gives "Icons/coin": the dot is looked for only in the part
// after the folder.
std::string ScriptableObjectExtended::AssetToResourcePath(std::string_view path) {
    constexpr std::string_view kResources = "Resources/";
    const std::size_t at = path.find(kResources);
    if (at == std::string_view::npos) return std::string(path);
    const std::string_view rest = path.substr(at + kResources.size());
    const std::size_t dot = rest.rfind('.');
    return std::string(dot == std::string_view::npos ? rest : rest.substr(0, dot));
}

void ScriptableObjectExtended::Load(std::string_view fieldName, bool async) {
    for (LoadOnDemand& field : LoadOnDemandFields()) {
        if (!fieldName.empty() && field.fieldName != fieldName) continue;
        if (!field.info || field.info->ResourcePath.empty()) continue;
        if (!async) {
            field.assign(engine::Resources::Load(field.info->ResourcePath));
            continue;
        }
        field.assign(nullptr);
        Pending pending{field.fieldName, engine::Resources::LoadAsync(field.info->ResourcePath), {}};
        // Without a request the field just stays empty. Below, assign is captured by copy because
        // the table it comes from is a temporary that ends with this loop.
        if (!pending.request) continue;
        // Owned by this asset: a load that ends after the asset is gone touches nothing.
        pending.done = pending.request->completed.Subscribe(
            [assign = field.assign](engine::ResourceRequest& r) { assign(r.asset()); }, this);
        m_pending.push_back(std::move(pending));
    }
    // Finished requests are swept out here, on the next Load, rather than when they complete.
    std::erase_if(m_pending, [](const Pending& p) { return p.request->isDone(); });
}

void ScriptableObjectExtended::Unload(std::string_view fieldName) {
    // Pending loads go first, so that no late arrival refills a field cleared below.
    std::erase_if(m_pending, [&](const Pending& p) { return fieldName.empty() || p.fieldName == fieldName; });
    for (LoadOnDemand& field : LoadOnDemandFields())
        if (fieldName.empty() || field.fieldName == fieldName) field.assign(nullptr);
}

}  // namespace Corvane
