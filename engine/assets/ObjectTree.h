#pragma once
// Prefabs and scenes as JSON object trees.
//
//   {
//     "$type": "GameObject",                  // a prefab ("Scene" documents hold "roots": [...])
//     "name": "Piece", "active": true, "layer": 0, "tag": "Untagged",
//     "transform": {"position": [0, 0, 4], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//     "components": [
//       {"type": "Spinner", "enabled": true, "m_Speed": 90, "m_Target": {"$ref": "Blade"}},
//       {"type": "Door", "m_OnOpen": [{"target": {"$ref": "Lamp", "$component": "Lamp"}, "method": "TurnOn"}]}
//     ],
//     "children": [
//       {"name": "Blade", "components": [...], "children": [...]},
//       {"$prefab": "Prefabs/Tree", "name": "Tree", "transform": {...},
//        "overrides": [{"path": "Trunk", "type": "Spinner", "m_Speed": 5}, {"path": "Leaves", "active": false}]}
//     ]
//   }
//
// Fields come under their m_ names in any order. {"$ref": "Child/Path"} names an object of the
// same document by its path from the root ("" is the root; in a scene the path starts with a
// root's name), with "$component": "Type" for one of its components (without it, a component
// field takes the first component of its type); {"$asset": "path"} names an asset. A nested
// prefab instance copies that prefab, then takes the instance's name, flags, transform, extra
// components and children, and its overrides (paths from the instance's root).
//
// A tree is fully built before anything else sees it: objects, components, fields, references,
// then the after-restore hooks of every component. Problems name the file, the object path and
// the field: a bad field keeps its default, an unknown component type or a missing nested
// prefab is skipped, and a file that is not such a document gives no object at all.
#include <string>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/Json.h"
#include "engine/assets/LoadContext.h"

namespace engine {

class GameObject;

class ObjectTree {
public:
    // A prefab document as a detached template tree (no callbacks ever reach it; Instantiate
    // makes live copies). nullptr when the document is not a prefab.
    static GameObject* LoadTemplate(const Json& document, const AssetSource& source, LoadContext& context);
    // The roots of a scene document into the scene being built (GameObject::Create's target).
    // False when the document is not a scene.
    static bool BuildScene(const Json& document, const AssetSource& source, LoadContext& context);
};

}  // namespace engine
