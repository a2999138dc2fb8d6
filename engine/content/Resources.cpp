/*
 * Finds assets by path under the resources folder, reads them as the requested type and keeps them
 * in a cache. A request passes the path check, then the cache, then a file index built on first
 * need, and only then the branch for its type. Config assets can load further assets while their
 * fields are read, so loading is re-entrant: the table of configs in progress and the list of keys
 * cached meanwhile let cycles resolve and let a failed load be undone.
 */
#include "engine/content/Resources.h"

#include "engine/content/ConfigAsset.h"
#include "engine/content/Documents.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::unordered_map<std::type_index, Resources::Loader>& Kinds() {
    // A function-local static is created on first call, so loaders can be registered from static
    // initializers in other source files whatever order those run in.
    static std::unordered_map<std::type_index, Resources::Loader> kinds;
    return kinds;
}

std::string ReadText(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as stored, line endings included.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(fmt::format("{}: cannot be read", file.string()));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Paths come from content and from stored data: keep them inside the resources folder.
void CheckPath(std::string_view path) {
    const std::filesystem::path relative(path);
    bool leaves = path.empty() || relative.is_absolute() || relative.has_root_name() || path.front() == '/' ||
                  path.find('\\') != std::string_view::npos;
    // Compares whole path parts: "a/../b" is refused, while "a..b" passes.
    for (const auto& part : relative) leaves = leaves || part == ".." || part == ".";
    if (leaves) throw ArgumentError(fmt::format("resource path \"{}\" is refused: paths are relative to the resources folder", path));
}

} // namespace

Resources::Resources(std::filesystem::path assets) : assets_(std::move(assets)) {}
Resources::~Resources() = default;

Resources& Resources::Current() { return *detail::World::Get().resources; }

// Registering a type again replaces its loader. Template, TextAsset and config asset types are
// matched before this table is consulted.
void Resources::AddKind(std::type_index type, Loader loader) { Kinds()[type] = std::move(loader); }

void Resources::Index() {
    // The folder is scanned once, so files added later are not found. Without a resources folder
    // the index stays empty and lookups find nothing.
    indexed_ = true;
    const std::filesystem::path root = assets_ / "resources";
    std::error_code error;
    if (assets_.empty() || !std::filesystem::is_directory(root, error)) return;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file()) continue;
        // The iterator's paths start with the root: no need to ask the file system again.
        std::filesystem::path relative = it->path().lexically_relative(root);
        // Drops the last extension only: "Stages/Stage1.json" becomes "Stages/Stage1", and
        // "a.b.json" becomes "a.b".
        relative.replace_extension();
        const std::string key = relative.generic_string();
        // A clash is only noted here. It becomes an error when that path is requested, so other
        // assets still load.
        if (!files_.emplace(key, it->path()).second) duplicated_.insert(key);
    }
}

std::filesystem::path Resources::FileFor(const std::string& path) {
    if (!indexed_) Index();
    if (duplicated_.contains(path))
        throw ContentError(fmt::format("resources: two files have the path \"{}\"", path));
    auto found = files_.find(path);
    return found != files_.end() ? found->second : std::filesystem::path();
}

void* Resources::LoadErased(std::string_view requested, const std::type_info& type) {
    CheckPath(requested);
    const std::string path(requested);
    // The type is part of the key because one file can be loaded as different types, for example
    // as a TextAsset and as a Template, each with its own object.
    const std::string key = std::string(type.name()) + "\n" + path;
    if (auto cached = cache_.find(key); cached != cache_.end()) return cached->second.get();

    const std::filesystem::path file = FileFor(path);
    // Comes before the type is looked at, and the miss is not cached.
    if (file.empty()) return nullptr;

    std::shared_ptr<void> asset;
    if (type == typeid(TextAsset)) {
        auto text = std::make_shared<TextAsset>();
        text->text_ = ReadText(file);
        text->path_ = path;
        asset = text;
    } else if (type == typeid(Template)) {
        const JsonDocument document = detail::ReadJsonFile(file.string());
        std::unique_ptr<Object> root = detail::BuildObject(document.Root(), file.string());
        auto made = std::make_shared<Template>();
        made->path_ = path;
        detail::World& world = detail::World::Get();
        // The World takes ownership of the tree; the template keeps only a plain pointer to its
        // root.
        made->root_ = &world.Place(std::move(root), nullptr, world.prototypes.get());
        asset = made;
    } else if (const TypeInfo* info = TypeRegistry::Find(type); info != nullptr && info->Category() == TypeCategory::ConfigAsset) {
        // Config assets may name each other in a cycle (a chain of categories that loops): a
        // reference back to one still being read gets that one, fields still filling.
        if (auto loading = loadingConfigs_.find(path); loading != loadingConfigs_.end()) {
            ConfigAsset* partial = loading->second;
            // The table is keyed by path alone, so the type must be checked before the caller
            // casts the pointer.
            if (!partial->Type().IsA(*info))
                throw ContentError(fmt::format("{}: holds a {}, not a {}", file.string(), partial->Type().FullName(),
                                               info->FullName()));
            return static_cast<void*>(partial);
        }
        const JsonDocument document = detail::ReadJsonFile(file.string());
        const JsonNode json = document.Root();
        ReadContext context;
        context.file = file.string();
        if (json.Kind() != JsonKind::Object || json["type"].Kind() != JsonKind::String)
            context.Fail("a config asset is {\"type\": \"Full.Type.Name\", \"fields\": {...}}");
        // The file's own type decides what is created; the requested type may be a base of it.
        const TypeInfo* stored = TypeRegistry::Find(json["type"].Text());
        if (stored == nullptr || stored->Category() != TypeCategory::ConfigAsset)
            context.Fail(fmt::format("unknown config asset type \"{}\"", json["type"].Text()));
        if (!stored->IsA(*info)) context.Fail(fmt::format("holds a {}, not a {}", stored->FullName(), info->FullName()));
        context.component = stored->FullName();
        std::shared_ptr<ConfigAsset> config(stored->CreateConfigAsset());
        config->type_ = stored;
        config->path_ = path;
        // Entered before any field is read, since a reference back to this path would otherwise
        // start reading the file again without end.
        loadingConfigs_[path] = config.get();
        // Marks where this load's nested keys begin. If A caches B and then fails on a later
        // field, B's key lies past the mark and is removed, while keys cached earlier by an
        // enclosing load stay.
        const size_t firstNested = cachedWhileLoading_.size();
        try {
            for (auto [member, value] : json.Members()) {
                if (member == "type") continue;
                if (member != "fields") context.Fail(fmt::format("unknown config asset member \"{}\"", member));
                if (value.Kind() != JsonKind::Object) context.Fail("expected an object of field values");
                detail::ReadRecordFields(*stored, static_cast<void*>(config.get()), value, context);
            }
            // Field hooks run first, so OnAfterLoad sees their results.
            for (const FieldInfo* field : stored->Fields()) {
                if (field->hooks) field->hooks(static_cast<void*>(config.get()), true);
            }
            config->OnAfterLoad();
        } catch (...) {
            // The assets read meanwhile may point at this one: they leave the cache with it, so
            // the next load of any of them fails alike, but stay alive for those still holding them.
            loadingConfigs_.erase(path);
            abandoned_.push_back(config);
            for (size_t i = firstNested; i < cachedWhileLoading_.size(); ++i) {
                auto nested = cache_.find(cachedWhileLoading_[i]);
                if (nested == cache_.end()) continue;
                abandoned_.push_back(std::move(nested->second));
                cache_.erase(nested);
            }
            cachedWhileLoading_.resize(firstNested);
            throw;
        }
        loadingConfigs_.erase(path);
        // Cached as the ConfigAsset subobject; Load<T> casts from there.
        asset = std::shared_ptr<void>(config, static_cast<void*>(config.get()));
    } else if (auto kind = Kinds().find(type); kind != Kinds().end()) {
        asset = kind->second(file, path);
    } else {
        throw ArgumentError(fmt::format("{} is not a kind of resource", type.name()));
    }
    void* address = asset.get();
    // Reached only on success, so a load that threw is tried afresh next time.
    cache_.emplace(key, std::move(asset));
    // Keys are remembered only while an outer config could still fail. Once the outermost load is
    // done, none need undoing.
    if (!loadingConfigs_.empty()) cachedWhileLoading_.push_back(key);
    else cachedWhileLoading_.clear();
    return address;
}

} // namespace engine

namespace engine {

const TypeInfo& ConfigAsset::Type() const {
    // Configs made by the loader have their type set already; others look up their dynamic type on
    // first use.
    if (type_ == nullptr) type_ = &TypeRegistry::Of(typeid(*this));
    return *type_;
}

} // namespace engine
