#pragma once

#include <string>

namespace engine {

class TypeInfo;

// Base of config assets: records of settings loaded from content documents
// ({"type": "Full.Type.Name", "fields": {...}}). One instance per path, shared by every
// reference for the life of the engine; changes made at run time are never written back.
class ConfigAsset {
public:
    virtual ~ConfigAsset() = default;
    virtual void OnAfterLoad() {}
    virtual void OnBeforeStore() {}

    // The registered type; for an asset made in code rather than loaded, looked up on first
    // use (StateError when the class was never registered).
    const TypeInfo& Type() const;
    const std::string& Path() const { return path_; }

private:
    friend class Resources;
    mutable const TypeInfo* type_ = nullptr;
    std::string path_;
};

} // namespace engine
