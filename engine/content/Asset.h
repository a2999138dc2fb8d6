#pragma once

#include "engine/core/Errors.h"

#include <cstddef>
#include <string>
#include <utility>

namespace engine {

// A reference to a loaded asset (a template, a config asset, a text...) with the path it was
// loaded from. Assets live as long as the engine, so this is a plain pointer underneath; null
// means unset.
template <typename T>
class Asset {
public:
    Asset() = default;
    Asset(std::nullptr_t) {}
    Asset(T* asset, std::string path) : asset_(asset), path_(std::move(path)) {}

    T* Get() const { return asset_; }
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }
    const std::string& Path() const { return path_; }

    explicit operator bool() const { return asset_ != nullptr; }
    bool operator==(std::nullptr_t) const { return asset_ == nullptr; }
    bool operator==(const Asset& other) const { return asset_ == other.asset_; }

private:
    T* Checked() const {
        if (asset_ == nullptr) throw ReferenceError("the asset reference is unset");
        return asset_;
    }
    T* asset_ = nullptr;
    std::string path_;
};

} // namespace engine
