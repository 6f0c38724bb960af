#pragma once
// Hooks around storing and restoring an object or a nested record: OnBeforeSerialize runs on
// the source before it is written or copied (Instantiate included), OnAfterDeserialize after
// it has been read or copied, before any Awake of the tree it belongs to. Types that keep a
// derived form of their fields (a dictionary over two serialized arrays) implement it.
namespace engine {

class ISerializationCallbackReceiver {
public:
    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;

protected:
    ~ISerializationCallbackReceiver() = default;
};

}  // namespace engine
