#pragma once
// The second form of content dictionary: the authored list of pairs is the stored truth, with a
// map of the content and the list position of each key kept in step by every change. A restore
// rebuilds both from the list; a repeated (or null) key stays in the list, is ignored, and sets
// keyCollision so the editor can point at it. Pair operations compare the value too.
//
// `KeyNull` says which keys count as null: pointers and handles that are null; no other key type
// has a null.
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SerializationCallbacks.h"
#include "engine/compat/Dictionary.h"
#include "engine/compat/Errors.h"

namespace Corvane::V2 {

template <class TKey, class TValue> class SerializableDictionary : public engine::ISerializationCallbackReceiver {
public:
    struct KeyValuePair {
        TKey Key{};
        TValue Value{};
        KeyValuePair() = default;
        KeyValuePair(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}
        void VisitFields(engine::FieldVisitor& v) {
            v("Key", Key);
            v("Value", Value);
        }
    };
    using Map = engine::Dictionary<TKey, TValue>;

    SerializableDictionary() = default;
    SerializableDictionary(const SerializableDictionary&) = default;
    SerializableDictionary& operator=(const SerializableDictionary&) = default;
    virtual ~SerializableDictionary() = default;

    // KeyNotFoundError when absent.
    const TValue& At(const TKey& key) const { return dict.At(key); }
    void Set(const TKey& key, TValue value) {
        dict.Set(key, value);
        if (const int* index = indexByKey.Find(key)) {
            list[static_cast<std::size_t>(*index)] = KeyValuePair(key, std::move(value));
        } else {
            indexByKey.Set(key, static_cast<int>(list.size()));
            list.emplace_back(key, std::move(value));
        }
    }
    // ArgumentError when the key is present.
    void Add(const TKey& key, TValue value) {
        dict.Add(key, value);
        indexByKey.Set(key, static_cast<int>(list.size()));
        list.emplace_back(key, std::move(value));
    }
    void Add(const KeyValuePair& pair) { Add(pair.Key, pair.Value); }
    bool Remove(const TKey& key) {
        if (!dict.Remove(key)) return false;
        const int removed = indexByKey.At(key);
        list.erase(list.begin() + removed);
        for (const TKey& k : indexByKey.Keys()) {
            int& index = indexByKey.At(k);
            if (index > removed) --index;
        }
        indexByKey.Remove(key);
        return true;
    }
    bool Remove(const KeyValuePair& pair) { return Contains(pair) && Remove(pair.Key); }
    bool Contains(const KeyValuePair& pair) const {
        const TValue* stored = dict.Find(pair.Key);
        return stored && *stored == pair.Value;
    }
    bool ContainsKey(const TKey& key) const { return dict.ContainsKey(key); }
    bool TryGetValue(const TKey& key, TValue& value) const { return dict.TryGetValue(key, value); }
    int Count() const { return static_cast<int>(dict.Count()); }
    std::vector<TKey> Keys() const { return dict.Keys(); }
    std::vector<TValue> Values() const { return dict.Values(); }
    void Clear() {
        dict.Clear();
        list.clear();
        indexByKey.Clear();
    }
    // The pairs in the map's order from index on.
    void CopyTo(std::vector<KeyValuePair>* array, int index) const {
        if (!array) throw engine::ArgumentError("The array cannot be null.");
        if (index < 0) throw engine::ArgumentOutOfRangeError("The starting array index cannot be negative.");
        if (static_cast<long long>(array->size()) - index < static_cast<long long>(dict.Count()))
            throw engine::ArgumentError("The destination array has fewer elements than the collection.");
        std::size_t at = static_cast<std::size_t>(index);
        for (const auto& [k, v] : dict) (*array)[at++] = KeyValuePair(k, v);
    }

    auto begin() const { return dict.begin(); }
    auto end() const { return dict.end(); }

    bool IsReadOnly() const { return m_isReadOnly; }
    void SetIsReadOnly(bool value) { m_isReadOnly = value; }

    void OnBeforeSerialize() override {}
    void OnAfterDeserialize() override {
        dict.Clear();
        indexByKey.Clear();
        keyCollision = false;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const TKey& key = list[i].Key;
            if (IsNullKey(key) || dict.ContainsKey(key)) {
                keyCollision = true;
                continue;
            }
            dict.Add(key, list[i].Value);
            indexByKey.Add(key, static_cast<int>(i));
        }
    }

    // Only the list is stored: the maps are rebuilt from it on every restore.
    void VisitFields(engine::FieldVisitor& v) {
        v("list", list);
        v("keyCollision", keyCollision);
    }

    std::vector<KeyValuePair> list;
    engine::Dictionary<TKey, int> indexByKey;
    Map dict;
    bool keyCollision = false;

private:
    static bool IsNullKey(const TKey& key) {
        if constexpr (std::is_pointer_v<TKey>)
            return key == nullptr;
        else if constexpr (requires { static_cast<bool>(key); } && !std::is_arithmetic_v<TKey>)
            return !static_cast<bool>(key);
        else
            return false;
    }

    bool m_isReadOnly = false;
};

}  // namespace Corvane::V2
