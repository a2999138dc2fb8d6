#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Errors.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace Pellarin::Utilities {

class PellarHelpers {
public:
    // Creating an instance from a type's full name. Only the types registered with the engine
    // (ENGINE_TYPE) can be made, so nothing outside the game's own components and config
    // assets is reachable by name; instances are default-constructed.
    class Reflection {
    public:
        // A new instance of the registered type of that full name, as a T (a component or
        // config asset type; a component comes detached from any object). Nothing, with a
        // logged error, when no type has that name or the type cannot be created (abstract, a
        // record, or not of T's kind). engine::ArgumentError when the instance is not a T.
        // A config asset made here was not loaded from content: it has no Type() or Path().
        template <typename T>
        static std::unique_ptr<T> CreateInstanceFromTypeName(std::string_view typeFullName) {
            return CreateInstanceFromTypeName<T>(typeFullName, std::string_view{});
        }

        // The same, looking up fallbackTypeFullName when the first name is unknown and the
        // fallback is not empty.
        template <typename T>
        static std::unique_ptr<T> CreateInstanceFromTypeName(std::string_view typeFullName,
                                                             std::string_view fallbackTypeFullName) {
            static_assert(std::is_base_of_v<engine::Component, T> || std::is_base_of_v<engine::ConfigAsset, T>,
                          "only components and config assets can be created by name");
            constexpr bool isComponent = std::is_base_of_v<engine::Component, T>;
            using Root = std::conditional_t<isComponent, engine::Component, engine::ConfigAsset>;
            std::unique_ptr<Root> created;
            if constexpr (isComponent) {
                created = CreateComponent(typeFullName, fallbackTypeFullName);
            } else {
                created = CreateConfigAsset(typeFullName, fallbackTypeFullName);
            }
            if (created == nullptr) return nullptr;
            T* typed = dynamic_cast<T*>(created.get());
            if (typed == nullptr) {
                throw engine::ArgumentError("CreateInstanceFromTypeName: the instance of '" + std::string(typeFullName) +
                                            "' is not a " + typeid(T).name());
            }
            created.release();
            return std::unique_ptr<T>(typed);
        }

    private:
        static std::unique_ptr<engine::Component> CreateComponent(std::string_view name, std::string_view fallback);
        static std::unique_ptr<engine::ConfigAsset> CreateConfigAsset(std::string_view name, std::string_view fallback);
    };
};

} // namespace Pellarin::Utilities
