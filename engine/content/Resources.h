#pragma once

#include "engine/core/Errors.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Object;
class ConfigAsset;

// An object tree read from a template document ("Stages/Stage1"), kept unactivated and copied
// by each Spawn.
class Template {
public:
    Object& Root() const { return *root_; }
    const std::string& Path() const { return path_; }

private:
    friend class Resources;
    Object* root_ = nullptr;
    std::string path_;
};

// A text file among the resources ("StagesInfo", "LangTexts").
class TextAsset {
public:
    const std::string& Text() const { return text_; }
    const std::string& Path() const { return path_; }

private:
    friend class Resources;
    std::string text_;
    std::string path_;
};

// Assets by path under assets/resources/: a path names one file whatever its extension
// ("Stages/Stage1" is resources/Stages/Stage1.json). Each asset is loaded once and shared for
// the life of the engine.
//
//     const Template* stage = Resources::Load<Template>("Stages/" + name);
//     if (stage == nullptr) Log::Error(...);
//
// Kinds: Template, TextAsset, every registered config asset type, and the kinds engine
// modules add with AddKind.
class Resources {
public:
    // The asset, or nullptr when no file has that path (nothing is logged: the caller decides).
    // A path that is absolute or leaves the resources folder is refused with ArgumentError;
    // two files for one path, or a file that cannot be read as T, is a ContentError.
    template <typename T>
    static T* Load(std::string_view path) {
        void* asset = Current().LoadErased(path, typeid(T));
        if constexpr (std::is_base_of_v<ConfigAsset, T>) {
            return static_cast<T*>(static_cast<ConfigAsset*>(asset));
        } else {
            return static_cast<T*>(asset);
        }
    }
    // Kept for callers that release assets; assets live as long as the engine.
    static void FreeUnusedAssets() {}

    // Reads a file into a new asset of one kind.
    using Loader = std::function<std::shared_ptr<void>(const std::filesystem::path& file, const std::string& path)>;
    static void AddKind(std::type_index type, Loader loader);

    explicit Resources(std::filesystem::path assets);
    ~Resources();
    static Resources& Current();
    void* LoadErased(std::string_view path, const std::type_info& type);
    const std::filesystem::path& AssetsRoot() const { return assets_; }

private:
    std::filesystem::path FileFor(const std::string& path);
    void Index();

    std::filesystem::path assets_;
    bool indexed_ = false;
    std::unordered_map<std::string, std::filesystem::path> files_;
    std::unordered_set<std::string> duplicated_;
    std::unordered_map<std::string, std::shared_ptr<void>> cache_; // by type name + path
    std::unordered_map<std::string, ConfigAsset*> loadingConfigs_;  // by path, while their fields are read
    std::vector<std::string> cachedWhileLoading_;                   // cache keys added under a config load
    std::vector<std::shared_ptr<void>> abandoned_;                  // failed loads others may point at
};

} // namespace engine
