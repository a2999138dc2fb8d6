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

    const TypeInfo& Type() const { return *type_; }
    const std::string& Path() const { return path_; }

private:
    friend class Resources;
    const TypeInfo* type_ = nullptr;
    std::string path_;
};

} // namespace engine
