#include "engine/platform/PlayerPrefs.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

struct Holder {
    Holder() {
        // The store writes itself when this holder is destroyed at exit and may log then, so the
        // log's own state must be made first (and is therefore destroyed after this one).
        Log::Capture touch(true);
    }
    std::unique_ptr<PreferencesStore> store;
    std::string folder;  // empty: the persistent data folder
    bool held = false;   // stores opened meanwhile hold their writes too
};

Holder& TheHolder() {
    static Holder holder;
    return holder;
}

}  // namespace

PreferencesStore& PlayerPrefs::Store() {
    Holder& h = TheHolder();
    if (!h.store) {
        h.store = std::make_unique<PreferencesStore>(h.folder.empty() ? Application::persistentDataPath() : h.folder);
        if (h.held) h.store->HoldWrites();
    }
    return *h.store;
}

bool PlayerPrefs::IsOpen() { return TheHolder().store != nullptr; }

bool PlayerPrefs::PersistNow() { return !IsOpen() || TheHolder().store->PersistNow(); }

void PlayerPrefs::OnPause(bool paused) {
    if (IsOpen()) TheHolder().store->OnPause(paused);
}

void PlayerPrefs::OnQuit() {
    if (IsOpen()) TheHolder().store->OnQuit();
}

void PlayerPrefs::Close() {
    Holder& h = TheHolder();
    h.store.reset();
    h.held = false;
}

void PlayerPrefs::HoldWrites() {
    Holder& h = TheHolder();
    h.held = true;
    if (h.store) h.store->HoldWrites();
}

void PlayerPrefs::EndHold(bool write) {
    Holder& h = TheHolder();
    h.held = false;
    if (h.store) h.store->EndHold(write);
}

void PlayerPrefs::UseFolder(std::string folder) {
    Holder& h = TheHolder();
    h.store.reset();
    h.held = false;
    h.folder = std::move(folder);
}

}  // namespace engine
