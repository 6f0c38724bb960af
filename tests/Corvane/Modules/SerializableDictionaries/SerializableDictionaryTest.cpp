/*
 * Exercises two dictionaries that are stored as plain lists and rebuilt for lookup after loading.
 * The first fills separate key and value arrays when it is stored and empties them after a
 * restore; the second keeps a list of pairs beside an index from key to list position, and a
 * change must update both. Tests reach storage through JSON text, through instantiating a
 * component, or by filling the public lists and calling the serialize hooks by hand. On a repeated
 * key the first lets the last value win, while the second keeps the first value and raises a flag.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "Corvane/Modules/SerializableDictionaries/SerializableDictionaries.h"
#include "Corvane/Modules/SerializableDictionaries/SerializableDictionaryV2.h"
#include "engine/assets/JsonRecord.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"

using Corvane::StringIntDictionary;
using Corvane::StringStringDictionary;

namespace {

// Copies the pairs in enumeration order without sorting, so comparing the result checks order as
// well as content.
template <class D> std::vector<std::pair<std::string, int>> Entries(const D& d) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [k, v] : d) out.emplace_back(k, v);
    return out;
}

struct Settings {
    StringIntDictionary m_Scores = StringIntDictionary::New<StringIntDictionary>();
    // The name passed here is the JSON key, so the literals in the tests below must spell it the
    // same way.
    void VisitFields(engine::FieldVisitor& v) { v("m_Scores", m_Scores); }
};

// A component holding a dictionary, as the audio and palette components do.
struct Table : engine::Component {
    StringStringDictionary m_Texts;
    void VisitFields(engine::FieldVisitor& v) { v("m_Texts", m_Texts); }
};

using Pairs = std::vector<std::pair<std::string, int>>;

}  // namespace

TEST(SerializableDictionaryV1, RestoreKeepsTheLastOfARepeatedKeyAndDropsTheArrays) {
    Settings s;
    ASSERT_TRUE(engine::JsonRecord::FromText(R"({"m_Scores": {"keys": ["a", "b", "a"], "values": [1, 2, 3]}})", s));
    // The second "a" overwrites the value 1 with 3 but keeps the place of the first, so "a" still
    // comes before "b".
    EXPECT_EQ(Entries(s.m_Scores), (Pairs{{"a", 3}, {"b", 2}}));
    EXPECT_TRUE(s.m_Scores.keys.empty());
    EXPECT_TRUE(s.m_Scores.values.empty());

    Settings empty;
    ASSERT_TRUE(engine::JsonRecord::FromText(R"({"m_Scores": {"keys": [], "values": []}})", empty));
    empty.m_Scores.Add("x", 1);
    EXPECT_EQ(empty.m_Scores.Count(), 1);

    // Damaged content with fewer values than keys reads no further than the values.
    Settings shorter;
    ASSERT_TRUE(engine::JsonRecord::FromText(R"({"m_Scores": {"keys": ["a", "b"], "values": [7]}})", shorter));
    // The key without a value is kept and gets the default int: "a" takes 7 and "b" becomes 0.
    EXPECT_EQ(Entries(shorter.m_Scores), (Pairs{{"a", 7}, {"b", 0}}));
}

TEST(SerializableDictionaryV1, EnumerationReusesTheSlotOfARemovedKeyAndStoringFollowsIt) {
    auto d = StringIntDictionary::New<StringIntDictionary>();
    d.Add("a", 1);
    d.Add("b", 2);
    d.Add("c", 3);
    EXPECT_TRUE(d.Remove("b"));
    // Removing "b" frees the middle slot and "d" takes it, which gives a, d, c instead of
    // insertion order a, c, d. The stored arrays follow the same order.
    d.Set("d", 4);
    EXPECT_EQ(Entries(d), (Pairs{{"a", 1}, {"d", 4}, {"c", 3}}));
    d.OnBeforeSerialize();
    EXPECT_EQ(d.keys, (std::vector<std::string>{"a", "d", "c"}));
    EXPECT_EQ(d.values, (std::vector<int>{1, 4, 3}));

    Settings s;
    s.m_Scores = d;
    const std::string text = engine::JsonRecord::ToText(s, -1);
    EXPECT_EQ(text, R"({"m_Scores":{"keys":["a","d","c"],"values":[1,4,3]}})");
}

TEST(SerializableDictionaryV1, PairOperationsLookAtTheKeyOnly) {
    auto d = StringIntDictionary::New<StringIntDictionary>();
    d.Add({"a", 1});
    EXPECT_TRUE(d.Contains({"a", 99}));
    EXPECT_FALSE(d.Contains({"z", 1}));
    EXPECT_THROW(d.Add("a", 2), engine::ArgumentError);
    EXPECT_THROW(d.At("z"), engine::KeyNotFoundError);
    std::vector<StringIntDictionary::Pair> out;
    EXPECT_THROW(d.CopyTo(out, 0), engine::NotImplementedError);
    EXPECT_FALSE(d.IsReadOnly());
    // The pair holds 99 while the stored value is 1; the entry still goes, because the value is
    // not compared.
    EXPECT_TRUE(d.Remove(StringIntDictionary::Pair{"a", 99}));
    EXPECT_EQ(d.Count(), 0);
}

TEST(SerializableDictionaryV1, OneMadeWithoutNewGetsAnEmptyMapAtFirstUseOrWhenStored) {
    StringIntDictionary used;
    EXPECT_EQ(used.Count(), 0);
    used.Set("a", 1);
    EXPECT_EQ(used.At("a"), 1);

    engine::Log::Capture capture;
    StringIntDictionary stored;
    // The keys are filled while there is no map behind them. Storing then logs one error, creates
    // an empty map and leaves the arrays alone, so "kept" survives although the count is 0.
    stored.keys = {"kept"};
    stored.OnBeforeSerialize();
    ASSERT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(capture.Entries()[0].text, "Null dictionary, creating new one to avoid errors");
    EXPECT_EQ(stored.keys, std::vector<std::string>{"kept"});
    EXPECT_EQ(stored.Count(), 0);
}

TEST(SerializableDictionaryV1, AComponentLoadedWithARepeatedKeyKeepsItsContentThroughInstantiate) {
    engine::SerializedTypes::Register<Table>("Tests.DictionaryTable", "tests");
    engine::World world;
    engine::GameObject* go = engine::GameObject::Create("Table");
    Table* table = go->AddComponent<Table>();
    table->m_Texts.keys = {"hello", "bye", "hello"};
    table->m_Texts.values = {"Hello", "Bye", "Hi"};
    // Without this call the map would not hold the three entries. It folds them into two, with
    // "hello" ending as "Hi", and that state is what gets copied.
    table->m_Texts.OnAfterDeserialize();  // as the content loader does after reading the fields

    engine::GameObject* copy = engine::Instantiate(go);
    Table* copied = copy->GetComponent<Table>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->m_Texts.Count(), 2);
    EXPECT_EQ(copied->m_Texts.At("hello"), "Hi");
    EXPECT_EQ(copied->m_Texts.Keys(), (std::vector<std::string>{"hello", "bye"}));
    EXPECT_TRUE(copied->m_Texts.keys.empty());
    // The copy is its own.
    copied->m_Texts.Set("bye", "Ciao");
    EXPECT_EQ(table->m_Texts.At("bye"), "Bye");
}

namespace {
using Optional = std::optional<std::string>;
using V2Dictionary = Corvane::V2::SerializableDictionary<Optional, int>;
using KV = V2Dictionary::KeyValuePair;
}  // namespace

TEST(SerializableDictionaryV2, RestoreReportsNullAndRepeatedKeysAndKeepsTheFirst) {
    V2Dictionary d;
    // List positions are 0 and 1 for the two "a" pairs, 2 for the null key and 3 for "b". Rejected
    // pairs stay in the list, so "b" is indexed at 3 although it is only the second key accepted.
    d.list = {KV(Optional("a"), 1), KV(Optional("a"), 2), KV(std::nullopt, 3), KV(Optional("b"), 4)};
    d.OnAfterDeserialize();
    EXPECT_TRUE(d.keyCollision);
    EXPECT_EQ(d.Count(), 2);
    EXPECT_EQ(d.At(Optional("a")), 1);
    EXPECT_EQ(d.At(Optional("b")), 4);
    EXPECT_EQ(d.indexByKey.At(Optional("a")), 0);
    EXPECT_EQ(d.indexByKey.At(Optional("b")), 3);
    EXPECT_EQ(d.list.size(), 4u);

    // The flag describes the latest restore: one without repeated or null keys clears it again.
    d.list = {KV(Optional("c"), 1)};
    d.OnAfterDeserialize();
    EXPECT_FALSE(d.keyCollision);
}

TEST(SerializableDictionaryV2, ChangesKeepTheListAndPositionsInStep) {
    V2Dictionary d;
    d.Add(Optional("a"), 1);
    d.Add(KV(Optional("b"), 2));
    d.Set(Optional("c"), 3);
    // Setting an existing key writes into its pair at position 1 instead of appending another.
    d.Set(Optional("b"), 20);
    EXPECT_EQ(d.list[1].Value, 20);
    // Removing position 0 shifts the later pairs down, so the index must move "b" from 1 to 0 and
    // "c" from 2 to 1.
    EXPECT_TRUE(d.Remove(Optional("a")));
    ASSERT_EQ(d.list.size(), 2u);
    EXPECT_EQ(d.list[0].Key, Optional("b"));
    EXPECT_EQ(d.indexByKey.At(Optional("b")), 0);
    EXPECT_EQ(d.indexByKey.At(Optional("c")), 1);
    EXPECT_FALSE(d.indexByKey.ContainsKey(Optional("a")));

    EXPECT_FALSE(d.Contains(KV(Optional("c"), 99)));  // the value counts
    EXPECT_FALSE(d.Remove(KV(Optional("c"), 99)));
    EXPECT_TRUE(d.Remove(KV(Optional("c"), 3)));
    EXPECT_EQ(d.Count(), 1);
    EXPECT_THROW(d.Add(Optional("b"), 5), engine::ArgumentError);
}

TEST(SerializableDictionaryV2, CopyToChecksInOrder) {
    V2Dictionary d;
    d.Add(Optional("a"), 1);
    d.Add(Optional("b"), 2);
    // Turns the outcome of a copy into text, where an empty result means nothing was thrown.
    // Passing several bad arguments together then shows which check comes first.
    const auto message = [&](std::vector<KV>* array, int index) -> std::string {
        try {
            d.CopyTo(array, index);
        } catch (const engine::ArgumentError& e) {
            return e.what();
        }
        return "";
    };
    std::vector<KV> one(1), three(3);
    EXPECT_EQ(message(nullptr, -1), "The array cannot be null.");
    EXPECT_EQ(message(&one, -1), "The starting array index cannot be negative.");
    // From index 2 a three-element array has room for one pair, and two are needed; from index 1
    // both just fit.
    EXPECT_EQ(message(&three, 2), "The destination array has fewer elements than the collection.");
    EXPECT_EQ(message(&three, 1), "");
    EXPECT_EQ(three[1].Key, Optional("a"));
    EXPECT_EQ(three[2].Value, 2);
}
