/*
 * Runs asset loads by address, from request to release. StartAssetLoad puts a shared state in two
 * lists: pending, until the next delivery point, and held, until its release. Completing a load
 * fills in the asset, marks the state done and runs its callbacks. The two lists are independent,
 * so a load released early still completes, and one completed early still needs its release.
 */
#include "engine/services/AssetLoads.h"

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <exception>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <system_error>

namespace engine {
namespace {

// Loads waiting for a delivery point (in request order) and every load not released.
class AssetLoadModule final : public EngineModule {
public:
    explicit AssetLoadModule(Engine& engine) : assets_(engine.Settings().assets) {
        engine.AddHook(FrameHook::Deliveries, [this] { Deliver(); });
    }

    ~AssetLoadModule() override {
        // Callbacks hold their load; loads never delivered would otherwise keep each other alive.
        for (auto& state : pending) state->completed.clear();
        if (held.empty()) return;
        std::string addresses;
        for (const auto& [id, state] : held) {
            if (!addresses.empty()) addresses += ", ";
            addresses += state->address;
        }
        Log::Warning("{0} asset handle(s) never released: {1}", held.size(), addresses);
    }

    // Read on first use and then kept. If Read throws, the optional stays empty and the next call
    // tries again.
    const AddressCatalogue& Catalogue() {
        if (!catalogue) {
            const std::filesystem::path file = assets_ / "addresses.json";
            std::error_code error;
            // With no content root the joined path would be relative to the working directory,
            // hence the check for empty. A file that is absent gives an empty catalogue, where
            // each address is unknown.
            catalogue = !assets_.empty() && std::filesystem::exists(file, error) ? AddressCatalogue::Read(file)
                                                                                   : AddressCatalogue();
        }
        return *catalogue;
    }

    void Deliver() {
        // The list is taken out first because callbacks may start new loads; those go into pending
        // and wait for the next delivery.
        std::vector<std::shared_ptr<detail::AssetLoadState>> due = std::move(pending);
        pending.clear();
        for (auto& state : due) Complete(*state);
    }

    void Complete(detail::AssetLoadState& state) {
        // A load finished by WaitForCompletion stays in pending, and this makes its later delivery
        // do nothing.
        if (state.done) return;
        state.asset = LoadAsset(state);
        // Set before the callbacks run, so that they see a finished load and a callback they add
        // runs at once instead of joining a list that is no longer read.
        state.done = true;
        std::vector<std::function<void()>> callbacks = std::move(state.completed);
        state.completed.clear();
        for (auto& callback : callbacks) RunSafely(callback);
    }

    // Turns a failure into a log entry and null, so the load still completes. The catalogue was
    // already read by StartAssetLoad, so looking it up here does not read the file.
    void* LoadAsset(const detail::AssetLoadState& state) {
        const AddressEntry* entry = Catalogue().Find(state.address);
        if (entry == nullptr) {
            Log::Warning("Unknown asset address \"{0}\"", state.address);
            return nullptr;
        }
        if (entry->kind != state.kind) {
            Log::Error("Asset address \"{0}\" names a {1}, not a {2}", state.address, AddressCatalogue::KindName(entry->kind),
                       AddressCatalogue::KindName(state.kind));
            return nullptr;
        }
        try {
            void* asset = Resources::Current().LoadErased(entry->path, *state.type);
            if (asset == nullptr)
                Log::Error("Asset address \"{0}\": no resource at \"{1}\"", state.address, entry->path);
            return asset;
        } catch (const std::exception& error) {
            Log::Error("Asset address \"{0}\" failed to load: {1}", state.address, error.what());
            return nullptr;
        }
    }

    // Contains each callback's exception, so one that throws does not stop the callbacks or loads
    // after it.
    static void RunSafely(const std::function<void()>& callback) {
        try {
            callback();
        } catch (const std::exception& error) {
            Log::Exception(error);
        } catch (...) {
            Log::Exception("unknown exception in an asset load callback");
        }
    }

    std::filesystem::path assets_;
    std::optional<AddressCatalogue> catalogue;
    std::vector<std::shared_ptr<detail::AssetLoadState>> pending;
    std::map<uint64_t, std::shared_ptr<detail::AssetLoadState>> held; // by id: load order
    uint64_t lastId = 0;
};

AssetLoadModule& Module() { return Engine::Current().Module<AssetLoadModule>(); }

} // namespace

namespace detail {

std::shared_ptr<AssetLoadState> StartAssetLoad(std::string address, const std::type_info& type, AddressKind kind) {
    AssetLoadModule& module = Module();
    module.Catalogue(); // a broken catalogue fails the call, not the load
    auto state = std::make_shared<AssetLoadState>();
    state->id = ++module.lastId;
    state->address = std::move(address);
    // Storing the address is fine because type_info objects last for the whole program.
    state->type = &type;
    state->kind = kind;
    module.pending.push_back(state);
    module.held.emplace(state->id, state);
    return state;
}

void CompleteAssetLoadNow(AssetLoadState& state) { Module().Complete(state); }

void WhenAssetLoadCompleted(AssetLoadState& state, std::function<void()> callback) {
    if (state.done) {
        AssetLoadModule::RunSafely(callback);
        return;
    }
    state.completed.push_back(std::move(callback));
}

void ReleaseAssetLoad(AssetLoadState& state) {
    if (state.released) {
        Log::Error("Asset handle \"{0}\" was already released", state.address);
        return;
    }
    state.released = true;
    // Drops only the module's hold; handles and a pending delivery keep the state alive.
    Module().held.erase(state.id);
}

} // namespace detail

size_t AssetLoads::HeldCount() { return Module().held.size(); }

} // namespace engine
