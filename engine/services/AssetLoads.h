#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/core/Errors.h"
#include "engine/core/Sequence.h"
#include "engine/services/AddressCatalogue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Sprite;

namespace detail {

struct AssetLoadState {
    uint64_t id = 0;
    std::string address;
    const std::type_info* type = nullptr;
    AddressKind kind = AddressKind::Sprite;
    void* asset = nullptr; // as Resources::LoadErased hands it out
    bool done = false;
    bool released = false;
    std::vector<std::function<void()>> completed;
};

std::shared_ptr<AssetLoadState> StartAssetLoad(std::string address, const std::type_info& type, AddressKind kind);
void CompleteAssetLoadNow(AssetLoadState& state);
void WhenAssetLoadCompleted(AssetLoadState& state, std::function<void()> callback);
void ReleaseAssetLoad(AssetLoadState& state);

template <typename T>
constexpr AddressKind AddressKindOf() {
    if constexpr (std::is_same_v<T, Sprite>) {
        return AddressKind::Sprite;
    } else {
        static_assert(std::is_base_of_v<ConfigAsset, T>, "assets load by address as sprites or config assets");
        return AddressKind::Config;
    }
}

} // namespace detail

// A load of an asset by address, and the handle that releases it. Copies share one load. The
// load completes at a later delivery point (the start of step 5), with the asset or with a
// failure (no asset), and always exactly once; the caller owns the release and calls it once.
//
//     AssetLoad<Sprite> load = AssetLoads::Load<Sprite>("cats_3");
//     load.OnCompleted([](AssetLoad<Sprite>& done) { if (done.Succeeded()) image->SetSprite(done.Asset()); });
//     ...
//     load.Release();
//
// A timed sequence can wait for it: Sprite* sprite = co_await load;
template <typename T>
class AssetLoad {
public:
    AssetLoad() = default;

    bool IsValid() const { return state_ != nullptr; }
    const std::string& Address() const { return State().address; }
    bool IsDone() const { return State().done; }
    bool Succeeded() const { return State().done && State().asset != nullptr; }
    // nullptr until done, and after a failure.
    T* Asset() const {
        void* asset = State().asset;
        if constexpr (std::is_base_of_v<ConfigAsset, T>) {
            return static_cast<T*>(static_cast<ConfigAsset*>(asset));
        } else {
            return static_cast<T*>(asset);
        }
    }

    // The blocking form: completes the load now (its callbacks run here) and returns the asset.
    T* WaitForCompletion() {
        detail::CompleteAssetLoadNow(State());
        return Asset();
    }

    // Runs at completion; once done, at once. An exception escaping it is logged.
    void OnCompleted(std::function<void(AssetLoad&)> callback) {
        detail::WhenAssetLoadCompleted(State(), [self = *this, callback = std::move(callback)]() mutable { callback(self); });
    }

    // Ends the caller's hold on the asset. Releasing again logs an error and does nothing.
    void Release() { detail::ReleaseAssetLoad(State()); }
    bool IsReleased() const { return State().released; }

    class DoneWait final : public Wait {
    public:
        explicit DoneWait(AssetLoad load) : load_(std::move(load)) {}
        bool KeepWaiting() override { return !load_.IsDone(); }
        T* Result() const { return load_.Asset(); }

    private:
        AssetLoad load_;
    };
    DoneWait MakeWait() const { return DoneWait(*this); }

private:
    friend class AssetLoads;
    explicit AssetLoad(std::shared_ptr<detail::AssetLoadState> state) : state_(std::move(state)) {}
    detail::AssetLoadState& State() const {
        if (!state_) throw StateError("this asset load handle is empty");
        return *state_;
    }
    std::shared_ptr<detail::AssetLoadState> state_;
};

// Loads by address through the catalogue addresses.json of the content root. An address the
// catalogue does not name fails its load with a warning naming it; a catalogue that cannot be
// read is a ContentError from the call. Handles never released are listed in one warning when
// the engine shuts down.
class AssetLoads {
public:
    template <typename T>
    static AssetLoad<T> Load(std::string address) {
        return AssetLoad<T>(detail::StartAssetLoad(std::move(address), typeid(T), detail::AddressKindOf<T>()));
    }
    // Loaded at once; the handle still needs its release.
    template <typename T>
    static AssetLoad<T> LoadNow(std::string address) {
        AssetLoad<T> load = Load<T>(std::move(address));
        load.WaitForCompletion();
        return load;
    }
    // Loads not released yet.
    static size_t HeldCount();
};

} // namespace engine
