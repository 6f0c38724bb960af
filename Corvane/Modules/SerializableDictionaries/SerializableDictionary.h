#pragma once
// A dictionary that content can hold: stored as two parallel arrays, `keys` and `values`, and
// rebuilt into the runtime's slot-reusing Dictionary (engine/compat) after every restore, load or
// copy. Before the owner is stored or copied the arrays are filled from the map, in its
// enumeration order; after a restore the map is the truth and both arrays are dropped. A repeated
// key in the arrays keeps its last value.
//
// Made with New<T>() a dictionary starts with an empty map. One made with the plain constructor
// gets its empty map at first use; storing it before any use logs "Null dictionary, creating new
// one to avoid errors" and leaves the arrays as they were.
//
// Pair operations compare keys only: Contains((a, 99)) is true whenever a is a key, and
// Remove((a, 99)) removes a whatever its value. CopyTo is not implemented.
#include <optional>
#include <utility>
#include <vector>

#include "Corvane/Modules/Core/Debug.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SerializationCallbacks.h"
#include "engine/compat/Dictionary.h"
#include "engine/compat/Errors.h"

namespace Corvane::V1 {

template <class K, class V> class SerializableDictionary : public engine::ISerializationCallbackReceiver {
public:
    using Map = engine::Dictionary<K, V>;
    using Pair = std::pair<K, V>;

    SerializableDictionary() = default;
    SerializableDictionary(const SerializableDictionary&) = default;
    SerializableDictionary& operator=(const SerializableDictionary&) = default;
    virtual ~SerializableDictionary() = default;

    // A T with an empty map.
    template <class T> static T New() {
        static_assert(std::is_base_of_v<SerializableDictionary, T>, "New<T> makes closed dictionary types");
        T made;
        static_cast<SerializableDictionary&>(made).m_dictionary.emplace();
        return made;
    }

    // The run-time map itself.
    Map& AsDictionary() { return Ensure(); }
    const Map& AsDictionary() const { return const_cast<SerializableDictionary*>(this)->Ensure(); }

    // KeyNotFoundError when absent.
    V& At(const K& key) { return Ensure().At(key); }
    const V& At(const K& key) const { return AsDictionary().At(key); }
    // Adds or replaces.
    void Set(const K& key, V value) { Ensure().Set(key, std::move(value)); }
    bool ContainsKey(const K& key) const { return AsDictionary().ContainsKey(key); }
    // ArgumentError when the key is present.
    void Add(const K& key, V value) { Ensure().Add(key, std::move(value)); }
    void Add(const Pair& pair) { Add(pair.first, pair.second); }
    bool Remove(const K& key) { return Ensure().Remove(key); }
    bool Remove(const Pair& pair) { return Remove(pair.first); }
    bool Contains(const Pair& pair) const { return ContainsKey(pair.first); }
    bool TryGetValue(const K& key, V& value) const { return AsDictionary().TryGetValue(key, value); }
    int Count() const { return static_cast<int>(AsDictionary().Count()); }
    bool IsReadOnly() const { return false; }
    void Clear() { Ensure().Clear(); }
    [[noreturn]] void CopyTo(std::vector<Pair>&, int) const {
        throw engine::NotImplementedError("The method or operation is not implemented.");
    }
    std::vector<K> Keys() const { return AsDictionary().Keys(); }
    std::vector<V> Values() const { return AsDictionary().Values(); }

    auto begin() { return Ensure().begin(); }
    auto end() { return Ensure().end(); }
    auto begin() const { return AsDictionary().begin(); }
    auto end() const { return AsDictionary().end(); }

    void OnBeforeSerialize() override {
        if (!m_dictionary) {
            Debug::LogError("Null dictionary, creating new one to avoid errors");
            m_dictionary.emplace();
            return;
        }
        keys.clear();
        values.clear();
        keys.reserve(m_dictionary->Count());
        values.reserve(m_dictionary->Count());
        for (const auto& [k, v] : *m_dictionary) {
            keys.push_back(k);
            values.push_back(v);
        }
    }

    void OnAfterDeserialize() override {
        m_dictionary.emplace();
        // Parallel by position; a values array shorter than keys (damaged content) gives the
        // missing entries the value type's default rather than reading past it.
        for (std::size_t i = 0; i < keys.size(); ++i) m_dictionary->Set(keys[i], i < values.size() ? values[i] : V{});
        keys = {};
        values = {};
    }

    void VisitFields(engine::FieldVisitor& v) {
        v("keys", keys);
        v("values", values);
    }

    // The stored form; between a restore and the next store they are empty.
    std::vector<K> keys;
    std::vector<V> values;

private:
    Map& Ensure() {
        if (!m_dictionary) m_dictionary.emplace();
        return *m_dictionary;
    }

    std::optional<Map> m_dictionary;
};

}  // namespace Corvane::V1
