#pragma once
// One axis or colour channel of a target's value, read and written as a float. Each write reads
// the whole value, replaces the one component and writes the whole value back, so two channels
// (or two wrappers) on one target always see each other's writes.
namespace Corvane::QuickKiln::detail {

// Access: `using Target` (a small handle on the target, copied freely), `static Value Read(const
// Target&)`, `static void Write(const Target&, Value)`, `static float Get(const Value&, int)` and
// `static Value With(const Value&, int, float)`.
template <class Access, int Index> class Channel {
public:
    using Target = typename Access::Target;

    explicit Channel(Target target) : m_target(target) {}
    Channel(const Channel&) = default;

    operator float() const { return Access::Get(Access::Read(m_target), Index); }
    Channel& operator=(float value) {
        Access::Write(m_target, Access::With(Access::Read(m_target), Index, value));
        return *this;
    }
    // Assigns the other channel's value, not its target.
    Channel& operator=(const Channel& other) { return *this = static_cast<float>(other); }
    template <class OtherAccess, int OtherIndex> Channel& operator=(const Channel<OtherAccess, OtherIndex>& other) {
        return *this = static_cast<float>(other);
    }
    Channel& operator+=(float delta) { return *this = static_cast<float>(*this) + delta; }
    Channel& operator-=(float delta) { return *this = static_cast<float>(*this) - delta; }

private:
    Target m_target;
};

}  // namespace Corvane::QuickKiln::detail
