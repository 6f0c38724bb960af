/*
 * Turns a parsed JSON document into a tree of game objects, either a detached prefab template or
 * live scene roots. Work runs in two phases: a recursive walk creates objects, components and
 * nested prefab copies and queues their field data, then a finishing pass reads queued fields,
 * applies overrides and runs restore hooks. The split lets a reference name an object that appears
 * later in the document. Both phases share one builder, whose root list also serves reference
 * lookups, and problems go to the load context under the object path set last, so code sets that
 * path before it reports.
 */
#include "engine/assets/ObjectTree.h"

#include <deque>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Keys that an object may carry without an "ignored" report. Some of them, such as "components"
// and "children", are not applied by ApplyProperties but by BuildContents, so a new object key has
// to be added here as well as handled.
constexpr std::string_view kObjectKeys[] = {"$type",     "name",       "active",   "layer",   "tag",
                                            "transform", "components", "children", "$prefab", "overrides"};
// Members of a component entry that AddComponent consumes itself. They are handed on as the
// ignored list, so the later field read does not report them as unknown fields.
constexpr std::string_view kComponentKeys[] = {"type", "$type", "enabled"};
// ApplyTransform handles these on the spot; what remains belongs to the transform type's own
// fields or is reported.
constexpr std::string_view kTransformKeys[] = {"type", "position", "rotation", "scale"};
// These select the target of a component override and are not fields of it.
constexpr std::string_view kOverrideKeys[] = {"path", "type", "index"};

// Returns a pointer into the document, or nullptr when the key is absent or the value is no
// object, so callers can probe any JSON value without checking its kind first. The pointer is good
// only while the document lives unchanged.
const Json* Member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    for (const auto& m : object.get_ref<const Json::object_t&>())
        if (m.first == key) return &m.second;
    return nullptr;
}

bool Known(std::string_view key, std::span<const std::string_view> keys) {
    for (std::string_view k : keys)
        if (k == key) return true;
    return false;
}

// Joins with a slash only below a parent: "" and "House" give "House", then "House" and "Door"
// give "House/Door".
std::string Child(const std::string& path, const std::string& name) { return path.empty() ? name : path + "/" + name; }

// Holds the state of one document load. Call BuildObject for each root, then Finish once. It is
// also the reference resolver given to the field reader, so "$ref" values are looked up among the
// roots built here.
class Builder final : public ReferenceResolver {
public:
    Builder(const AssetSource& source, LoadContext& context, bool detached)
        : m_source(source), m_ctx(context), m_detached(detached) {}

    // Builds one object and, through BuildContents, everything below it. Returns nullptr for an
    // entry that is skipped; siblings are still built. A null parent marks a root, which is
    // recorded in m_roots.
    GameObject* BuildObject(const Json& j, Transform* parent, const std::string& parentPath) {
        if (!j.is_object()) {
            m_ctx.SetObjectPath(parentPath);
            // The dump is cut to 40 characters so that a large misplaced array does not flood the
            // message.
            m_ctx.ObjectProblem("an object must be a JSON object, got " + j.dump().substr(0, 40) + "; skipped");
            return nullptr;
        }
        // Has to come before anything is created, because an instance starts as a copy of its
        // prefab and not as an empty object.
        if (Member(j, "$prefab")) return BuildInstance(j, parent, parentPath);
        // A prefab's root is named after its file unless the document names it.
        std::string name = !parent && m_detached && !m_source.name.empty() ? m_source.name : "GameObject";
        if (const Json* n = Member(j, "name"); n && n->is_string()) name = n->get<std::string>();
        // Later problems use this path even for the object's own properties, so the name is
        // settled before anything else is read.
        const std::string path = Child(parentPath, name);
        m_ctx.SetObjectPath(path);
        if (const Json* n = Member(j, "name"); n && !n->is_string()) m_ctx.FieldProblem("name", "expected a string");
        // Only a prefab's root is created detached. Its descendants go through Create with a
        // parent, like those of a scene.
        GameObject* go = m_detached && !parent ? GameObject::CreateDetached(name) : GameObject::Create(name, parent);
        if (!parent) m_roots.push_back(go);
        // Properties come before contents because a "transform" with a "type" can change the
        // object's transform, and children are attached to whatever go.transform() returns
        // afterwards.
        ApplyProperties(j, *go, path, {});
        BuildContents(j, *go, path);
        return go;
    }

    // Fields, overrides, then the restore hooks of everything built.
    void Finish() {
        // Fields go first so that an override wins over a value given in the instance's own
        // "components" list. By now all objects of the document exist, so references may point
        // forwards, backwards or into another root.
        for (const Pending& p : m_pendingFields) ReadComponentFields(*p.json, *p.component, p.path, p.ignored);
        for (const PendingOverrides& o : m_pendingOverrides) ApplyOverrides(*o.json, *o.instance, o.path);
        // A separate pass after the last field and override, so a hook that follows a reference
        // finds the other object's values already loaded. The component count is read again on
        // each step, so it follows a list that grows during a hook.
        for (GameObject* root : m_roots) {
            if (!root) continue;
            root->VisitTree(true, [](GameObject& go) {
                for (std::size_t i = 0; i < go.componentCount(); ++i) SerializedTypes::AfterRestore(*go.componentAt(i));
                return true;
            });
        }
    }

    const std::vector<GameObject*>& roots() const { return m_roots; }

    // Answers a reference met while reading a field: "$asset" goes to the asset source, "$ref" to
    // an object of this document. On failure it returns nullptr, and its own failure branches fill
    // in error.
    Object* Resolve(const Json& reference, const FieldRef& field, std::string& error) override {
        if (Member(reference, "$asset")) {
            if (!m_source.assets) {
                error = "assets cannot be loaded here";
                return nullptr;
            }
            return m_source.assets->Resolve(reference, field, error);
        }
        const Json* ref = Member(reference, "$ref");
        if (!ref || !ref->is_string()) {
            error = "\"$ref\" needs a path string";
            return nullptr;
        }
        GameObject* go = FindPath(ref->get_ref<const std::string&>());
        if (!go) {
            error = "no object '" + ref->get<std::string>() + "' in this document";
            return nullptr;
        }
        // An explicit component type must be registered and present on the object; the first
        // component that passes the type's isInstance test is taken.
        if (const Json* component = Member(reference, "$component")) {
            const TypeInfo* type = component->is_string() ? TypeRegistry::Find(component->get<std::string>()) : nullptr;
            if (!type || !type->isInstance) {
                error = "\"$component\": " + component->dump() + " is no registered component type";
                return nullptr;
            }
            for (std::size_t i = 0; i < go->componentCount(); ++i)
                if (type->isInstance(go->componentAt(i))) return go->componentAt(i);
            error = "object '" + ref->get<std::string>() + "' has no " + type->name;
            return nullptr;
        }
        // Without "$component" the field decides. A field with no accepts test, or one that
        // accepts the object, gets the object itself; otherwise the first component it accepts is
        // used.
        if (!field.ops->accepts || field.ops->accepts(go)) return go;
        for (std::size_t i = 0; i < go->componentCount(); ++i)
            if (field.ops->accepts(go->componentAt(i))) return go->componentAt(i);
        error = "object '" + ref->get<std::string>() + "' has no " + std::string(field.TypeName());
        return nullptr;
    }

private:
    // A field read put off until Finish. The json pointer refers into the caller's document, so
    // the document must stay alive and unmodified until then. ignored views one of the static key
    // tables.
    struct Pending {
        const Json* json;
        Component* component;
        std::string path;
        std::span<const std::string_view> ignored;
    };
    // Overrides of one nested instance, held back under the same lifetime rule as Pending.
    struct PendingOverrides {
        const Json* json;
        GameObject* instance;
        std::string path;
    };

    // Looks up a "$ref" path. It always starts from the document's roots, even for a reference
    // written inside an instance's overrides, whose own "path" starts at the instance.
    GameObject* FindPath(std::string_view path) {
        if (m_roots.empty() || !m_roots.front()) return nullptr;
        if (m_detached) {  // a prefab: paths start below its root
            if (path.empty() || path == ".") return m_roots.front();
            Transform* t = m_roots.front()->transform()->Find(path);
            return t ? t->gameObject() : nullptr;
        }
        // In a scene the first segment picks the root: "Lamp/Bulb" looks for a root named "Lamp"
        // and then finds "Bulb" below it. Roots may share a name, so a root without the rest of
        // the path does not end the search.
        const std::size_t slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        for (GameObject* root : m_roots) {
            if (!root || root->name() != rootName) continue;
            if (slash == std::string_view::npos) return root;
            if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }

    // Reads a single value outside a component's field list. Callers start from the current value
    // and call the setter only when this returns true, so a rejected value leaves the object as it
    // was. No resolver is set in these options.
    template <class T> bool Read(const Json& j, T& value, std::string_view key) {
        JsonReadOptions options;
        return ReadJsonValue(j, MakeFieldRef(value), key, m_ctx, options);
    }

    // Applies the plain properties of an object, an instance or an override without a "type". Only
    // keys present in j change anything, which is what lets an instance keep its prefab's values.
    // extra names further keys the caller deals with.
    void ApplyProperties(const Json& j, GameObject& go, const std::string& path,
                         std::span<const std::string_view> extra) {
        m_ctx.SetObjectPath(path);
        for (const auto& [key, value] : j.get_ref<const Json::object_t&>()) {
            if (key == "active") {
                bool active = go.activeSelf();
                if (Read(value, active, key)) go.SetActive(active);
            } else if (key == "layer") {
                int layer = go.layer();
                // A layer may be given by name or by number. A negative result means the name is
                // unknown, and a number has to lie in 0 to 31: 31 is set, 32 is reported and the
                // old layer stays.
                if (value.is_string()) {
                    layer = LayerMask::NameToLayer(value.get<std::string>());
                    if (layer < 0)
                        m_ctx.FieldProblem(key, "no layer is named " + value.dump() + "; the layer stays");
                    else
                        go.SetLayer(layer);
                } else if (Read(value, layer, key)) {
                    if (layer < 0 || layer > 31)
                        m_ctx.FieldProblem(key, "a layer is 0 to 31; the layer stays");
                    else
                        go.SetLayer(layer);
                }
            } else if (key == "tag") {
                std::string tag = go.tag();
                if (Read(value, tag, key)) go.SetTag(tag);
            } else if (key == "name") {
                std::string name = go.name();
                if (Read(value, name, key)) go.SetName(name);
            } else if (key == "transform") {
                ApplyTransform(value, go, path);
            } else if (!Known(key, kObjectKeys) && !Known(key, extra)) {
                m_ctx.FieldProblem(key, "not an object property; ignored");
            }
        }
    }

    // Sets the local pose from the keys present, after changing the transform's type if asked.
    // Keys left over are either queued as fields of the transform's type or reported.
    void ApplyTransform(const Json& j, GameObject& go, const std::string& path) {
        m_ctx.SetObjectPath(path);
        if (!j.is_object()) {
            m_ctx.FieldProblem("transform", "expected an object; the transform keeps its pose");
            return;
        }
        if (const Json* type = Member(j, "type")) {
            const TypeInfo* info = type->is_string() ? TypeRegistry::Find(type->get<std::string>()) : nullptr;
            // The factory's object shows whether the name stands for a transform at all. It is
            // attached only if its exact type differs from the current one; otherwise it is
            // destroyed on leaving this block.
            std::unique_ptr<Object> made = info && info->factory ? info->factory() : nullptr;
            if (!dynamic_cast<Transform*>(made.get())) {
                m_ctx.FieldProblem("transform.type",
                                   type->dump() + " is no registered transform type; a plain Transform is kept");
            } else if (typeid(*made) != typeid(*go.transform())) {
                go.AddComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
            }
        }
        // Taken after the type step so that the pose goes to the transform the object ends up
        // with.
        Transform& t = *go.transform();
        for (const auto& [key, value] : j.get_ref<const Json::object_t&>()) {
            if (key == "position") {
                Vector3 p = t.localPosition();
                if (Read(value, p, "transform.position")) t.SetLocalPosition(p);
            } else if (key == "rotation") {
                // The element count chooses the meaning: [0, 90, 0] is read as Euler angles, while
                // four numbers or a named-component object is read as a quaternion.
                if (value.is_array() && value.size() == 3) {
                    Vector3 euler;
                    if (Read(value, euler, "transform.rotation")) t.SetLocalRotation(Quaternion::Euler(euler));
                } else {
                    Quaternion q = t.localRotation();
                    if (Read(value, q, "transform.rotation")) t.SetLocalRotation(q);
                }
            } else if (key == "scale") {
                Vector3 s = t.localScale();
                if (Read(value, s, "transform.scale")) t.SetLocalScale(s);
            }
        }
        // A transform type with fields of its own (anchors of a RectTransform) reads them later.
        if (SerializedTypes::Find(t))
            m_pendingFields.push_back(Pending{&j, &t, path, kTransformKeys});
        else
            for (const auto& [key, value] : j.get_ref<const Json::object_t&>())
                if (!Known(key, kTransformKeys))
                    m_ctx.FieldProblem("transform." + key, "not a transform property; ignored");
    }

    void BuildContents(const Json& j, GameObject& go, const std::string& path) {
        if (const Json* components = Member(j, "components")) {
            if (!components->is_array()) {
                m_ctx.SetObjectPath(path);
                m_ctx.FieldProblem("components", "expected an array; no components added");
            } else {
                // One listing spans the whole array, since matching entries to existing components
                // depends on which ones earlier entries have claimed.
                Listing listing;
                for (const Json& c : *components) AddComponent(c, go, path, listing);
            }
        }
        if (const Json* children = Member(j, "children")) {
            if (!children->is_array()) {
                m_ctx.SetObjectPath(path);
                m_ctx.FieldProblem("children", "expected an array; no children added");
            } else {
                for (const Json& c : *children) BuildObject(c, go.transform(), path);
            }
        }
    }

    // The components of one object that its list has matched so far, and the others (a
    // prefab's, or added because a listed one requires them) by type in object order: each
    // listed component finds what it means in constant time, so an object of thousands of
    // components loads in time linear in their number.
    struct Listing {
        // Components already claimed by an entry. Without this set, a component just added for one
        // entry would be sorted into unlisted and taken again by the next entry of the same type.
        std::unordered_set<const Component*> listed;
        std::unordered_map<std::type_index, std::deque<Component*>> unlisted;
        // Lets each call look only at components added since the last one. This relies on new
        // components being appended and on earlier positions not shifting while the list is
        // processed.
        std::size_t seen = 0;  // components of the object sorted into the two so far
    };

    // Matches one "components" entry to an existing component of exactly that type, or adds a new
    // one, and queues its fields. If a prefab copy has one Spinner and the instance lists two, the
    // first entry configures the copied Spinner and the second adds another.
    void AddComponent(const Json& c, GameObject& go, const std::string& path, Listing& listing) {
        m_ctx.SetObjectPath(path);
        const Json* type = Member(c, "type");
        if (!type) type = Member(c, "$type");
        if (!type || !type->is_string()) {
            m_ctx.ObjectProblem("a component needs \"type\": \"TypeName\"; skipped");
            return;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        const TypeInfo* info = TypeRegistry::Find(typeName);
        // An instance is made even if an existing component will serve, because its runtime type
        // is the key for the lookup below. When a match is found, this one is simply destroyed.
        std::unique_ptr<Object> made = info && info->factory ? info->factory() : nullptr;
        auto* component = dynamic_cast<Component*>(made.get());
        if (!component || dynamic_cast<Transform*>(component)) {
            m_ctx.ObjectProblem(
                "'" + typeName +
                (component ? "' is a transform (it goes under \"transform\")" : "' is no registered component type") +
                "; skipped");
            return;
        }
        // A type another listed component required is already there: that is the one meant.
        for (; listing.seen < go.componentCount(); ++listing.seen) {
            Component* existing = go.componentAt(listing.seen);
            if (!listing.listed.contains(existing))
                listing.unlisted[std::type_index(typeid(*existing))].push_back(existing);
        }
        Component* target = nullptr;
        if (auto same = listing.unlisted.find(std::type_index(typeid(*component)));
            same != listing.unlisted.end() && !same->second.empty()) {
            // Taking from the front pairs repeated entries with existing components in object
            // order.
            target = same->second.front();
            same->second.pop_front();
        }
        if (!target) {
            // Ownership passes from the Object pointer to a Component pointer for the same
            // instance; releasing first keeps two owners from deleting it.
            made.release();
            target = go.AddComponent(std::unique_ptr<Component>(component));
            if (!target) return;
        }
        listing.listed.insert(target);
        // The flag is applied now rather than in Finish because it is a property of the component
        // and not part of its field list.
        if (const Json* enabled = Member(c, "enabled")) {
            bool value = target->enabled();
            if (Read(*enabled, value, typeName + ".enabled")) target->SetEnabled(value);
        }
        m_pendingFields.push_back(Pending{&c, target, path, kComponentKeys});
    }

    // Builds a nested prefab: copy the template, apply the instance's own properties, add its
    // components and children, and queue its overrides. A prefab that cannot be loaded costs only
    // this subtree.
    GameObject* BuildInstance(const Json& j, Transform* parent, const std::string& parentPath) {
        const Json& prefab = *Member(j, "$prefab");
        const Json* givenName = Member(j, "name");
        const bool named = givenName && givenName->is_string();
        // A provisional name for messages, needed before the prefab is loaded. An unnamed instance
        // later takes the template root's name, which can differ from the file's.
        std::string name = named                ? givenName->get<std::string>()
                           : prefab.is_string() ? Path(prefab.get<std::string>())
                                                : "Prefab";
        const std::string path = Child(parentPath, name);
        m_ctx.SetObjectPath(path);
        if (!prefab.is_string()) {
            m_ctx.ObjectProblem("\"$prefab\" needs a path string; skipped");
            return nullptr;
        }
        if (!parent && m_detached) {
            m_ctx.ObjectProblem("a prefab's root cannot be a prefab instance; skipped");
            return nullptr;
        }
        Handle<GameObject> handle;
        std::string error = "assets cannot be loaded here";
        // The path is wrapped as an "$asset" reference with a GameObject handle as its field, so
        // nested prefabs load the same way as asset references in fields. The preset error remains
        // when there is no asset source.
        Object* found =
            m_source.assets ? m_source.assets->Resolve(Json{{"$asset", prefab}}, MakeFieldRef(handle), error) : nullptr;
        auto* templateRoot = dynamic_cast<GameObject*>(found);
        if (!templateRoot) {
            m_ctx.SetObjectPath(path);
            m_ctx.ObjectProblem("nested prefab " + prefab.dump() + " not loaded (" + (found ? "not a prefab" : error) +
                                "); skipped");
            return nullptr;
        }
        GameObject* copy = parent ? Instantiate(templateRoot, parent, false) : Instantiate(templateRoot);
        if (!copy) return nullptr;
        copy->SetName(named ? name : templateRoot->name());
        if (!parent) m_roots.push_back(copy);
        static constexpr std::string_view kInstanceKeys[] = {"$prefab", "overrides"};
        ApplyProperties(j, *copy, path, kInstanceKeys);
        BuildContents(j, *copy, path);
        // Overrides wait because they may name children or components that the instance has only
        // just gained.
        if (const Json* overrides = Member(j, "overrides")) m_pendingOverrides.push_back({overrides, copy, path});
        return copy;
    }

    // Reduces an asset path to a display name: "Prefabs/Tree.prefab" gives "Tree". Only the last
    // extension goes, and a name whose sole dot comes first is kept whole.
    static std::string Path(const std::string& assetPath) {
        const auto slash = assetPath.rfind('/');
        std::string name = slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
        const auto dot = name.rfind('.');
        return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    }

    // Reads the fields of one component, from its own entry or from an override. Names in messages
    // get the type as prefix, such as "Spinner.m_Speed". A type with no registered field list
    // reads nothing, and each key outside ignored is reported.
    void ReadComponentFields(const Json& j, Component& c, const std::string& path,
                             std::span<const std::string_view> ignored) {
        m_ctx.SetObjectPath(path);
        const SerializedType* type = SerializedTypes::Find(c);
        const std::string prefix = (type ? type->info->name : Demangle(typeid(c).name())) + ".";
        if (!type) {
            for (const auto& [key, value] : j.get_ref<const Json::object_t&>())
                if (!Known(key, ignored)) m_ctx.FieldProblem(prefix + key, "this type has no field list; ignored");
            return;
        }
        JsonReadOptions options;
        options.ignoredMembers = ignored;
        options.reportUnknownMembers = true;
        // This sends "$ref" and "$asset" values back to Resolve, which needs the finished tree;
        // hence the read is not done in AddComponent.
        options.references = this;
        options.fieldPrefix = prefix;
        ReadJsonFields(
            j, [&](FieldVisitor& v) { type->visitFields(c, v); }, m_ctx, options);
    }

    // Applies overrides in list order, so a later one wins where two set the same value. Each
    // picks an object by path and then, with a "type", one of its components; a bad entry is
    // skipped and the rest go on.
    void ApplyOverrides(const Json& overrides, GameObject& instance, const std::string& path) {
        m_ctx.SetObjectPath(path);
        if (!overrides.is_array()) {
            m_ctx.FieldProblem("overrides", "expected an array; none applied");
            return;
        }
        for (const Json& o : overrides) {
            // Set again for each entry, since the previous one moved the context to its own
            // target.
            m_ctx.SetObjectPath(path);
            if (!o.is_object()) {
                m_ctx.FieldProblem("overrides", "an override is an object; skipped");
                continue;
            }
            std::string at;
            // A path that is no string is looked up as "?" instead of being left empty, because an
            // empty path would select the instance's root.
            if (const Json* p = Member(o, "path")) at = p->is_string() ? p->get<std::string>() : "?";
            GameObject* target = &instance;
            if (!at.empty()) {
                Transform* t = instance.transform()->Find(at);
                target = t ? t->gameObject() : nullptr;
            }
            const std::string targetPath = at.empty() ? path : path + "/" + at;
            if (!target) {
                m_ctx.ObjectProblem("override path '" + at + "' names no object of the instance; skipped");
                continue;
            }
            const Json* type = Member(o, "type");
            // Without a type the entry changes the object itself, for example {"path": "Leaves",
            // "active": false}.
            if (!type) {
                static constexpr std::string_view kPath[] = {"path"};
                ApplyProperties(o, *target, targetPath, kPath);
                continue;
            }
            const TypeInfo* info = type->is_string() ? TypeRegistry::Find(type->get<std::string>()) : nullptr;
            int index = 0;
            if (const Json* i = Member(o, "index")) Read(*i, index, "index");
            Component* component = nullptr;
            // The index counts only components that match the type. With Spinner, Door, Spinner
            // and index 1, the first Spinner lowers it to 0, Door leaves it alone and the second
            // Spinner is chosen. An unknown type skips the loop and is reported below.
            for (std::size_t i = 0; info && info->isInstance && i < target->componentCount() && !component; ++i)
                if (info->isInstance(target->componentAt(i)) && index-- == 0) component = target->componentAt(i);
            m_ctx.SetObjectPath(targetPath);
            if (!component) {
                m_ctx.ObjectProblem("override of " + type->dump() + ": the object has no such component; skipped");
                continue;
            }
            ReadComponentFields(o, *component, targetPath, kOverrideKeys);
        }
    }

    const AssetSource& m_source;
    LoadContext& m_ctx;
    // True for a prefab, false for a scene. It decides how a root is named and created, whether a
    // root may be an instance, and where reference paths start.
    bool m_detached;
    // Roots in document order. A prefab's lookups use the first one as their starting point.
    std::vector<GameObject*> m_roots;
    std::vector<Pending> m_pendingFields;
    std::vector<PendingOverrides> m_pendingOverrides;
};

// Checks the document's kind before anything is built; a missing or different "$type" is reported
// as a problem of the whole file.
bool HasType(const Json& document, std::string_view type, LoadContext& context) {
    const Json* t = Member(document, "$type");
    if (!document.is_object() || !t || !t->is_string() || t->get_ref<const std::string&>() != type) {
        context.FileError("not a " + std::string(type) + " document (it needs \"$type\": \"" + std::string(type) +
                          "\")");
        return false;
    }
    return true;
}

}  // namespace

GameObject* ObjectTree::LoadTemplate(const Json& document, const AssetSource& source, LoadContext& context) {
    if (!HasType(document, "GameObject", context)) return nullptr;
    // Refused here as a file error, so the builder below gets an ordinary object as its root.
    if (Member(document, "$prefab")) {
        context.FileError("a prefab's root cannot itself be a prefab instance");
        return nullptr;
    }
    Builder builder(source, context, true);
    GameObject* root = builder.BuildObject(document, nullptr, "");
    builder.Finish();
    return root;
}

// A scene without "roots" is valid and builds nothing. The result speaks only for the document's
// form: a root that is skipped is reported, yet the scene still counts as built.
bool ObjectTree::BuildScene(const Json& document, const AssetSource& source, LoadContext& context) {
    if (!HasType(document, "Scene", context)) return false;
    const Json* roots = Member(document, "roots");
    if (roots && !roots->is_array()) {
        context.FileError("\"roots\" must be an array of objects");
        return false;
    }
    Builder builder(source, context, false);
    if (roots)
        for (const Json& r : *roots) builder.BuildObject(r, nullptr, "");
    // Called once after the last root, so that references can cross from one root to another.
    builder.Finish();
    return true;
}

}  // namespace engine
