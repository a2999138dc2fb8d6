#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Errors.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {
class TypeInfo;
}

namespace Pellarin::Utilities {

class PellarHelpers {
public:
    // One straight line drawn by Debug or Gizmo.
    struct Line {
        engine::Vector3 from;
        engine::Vector3 to;
        engine::Color color;
        float duration = 0; // seconds it stays on the overlay; 0 for one frame (gizmos: 0)
        bool gizmo = false;
    };
    // Where drawn lines go: a debug overlay, or a test. With none set (a built game) the draw
    // operations draw nothing; their checks and errors still happen.
    using LineSink = std::function<void(const Line&)>;
    static void SetLineSink(LineSink sink);

    // A mapping between ranges.
    class Math {
    public:
        // Maps value from [originalMin, originalMax] onto [newMin, newMax], linearly and
        // without clamping. engine::ArgumentError when the original range is empty
        // (originalMin == originalMax), where the mapping has no meaning.
        static float ReMap(float value, float originalMin, float originalMax, float newMin, float newMax);
    };

    class Physics {
    public:
        // Where the segments a1-a2 and b1-b2 cross, seen from above (on the XZ plane; ends
        // count as inside). hitPosition takes its height along the first segment. False, with
        // hitPosition zero, for segments that miss, are parallel or degenerate.
        static bool LineLineIntersection(engine::Vector3 a1, engine::Vector3 a2, engine::Vector3 b1,
                                         engine::Vector3 b2, engine::Vector3& hitPosition);
    };

    // Draws from the engine's shared generator.
    class Random {
    public:
        // A direction at a uniform angle in [0, 2 pi].
        static engine::Vector2 OnUnitCircle();
        // -1 or 1, evenly.
        static int Sign();
        static bool Bool();
        // A normal draw by the polar method. A pair of draws with s = 0 gives NaN (not UB);
        // nothing in the game draws often enough to meet one.
        static float GetGaussianDistributedRandom(float mean, float sigma);
        // A normal draw centred in [min, max] with sigma a seventh of its width, clamped to it.
        static float GetGaussianDistributedRange(float min, float max);
    };

    // Planar conversions. Angles are radians unless named otherwise.
    class Vector {
    public:
        static float DistanceXY(engine::Vector3 a, engine::Vector3 b);
        static float DistanceXZ(engine::Vector3 a, engine::Vector3 b);
        static engine::Vector3 AngleToDirectionXY(float radians);
        static engine::Vector3 AngleToDirectionXZ(float radians);
        static float DirectionXYToAngle(engine::Vector3 direction);
        static float DirectionXZToAngle(engine::Vector3 direction);
        static engine::Vector3 RotatePointAroundPivot(engine::Vector3 point, engine::Vector3 pivot,
                                                      engine::Quaternion rotation);
        // The rotation from Euler angles in degrees.
        static engine::Vector3 RotatePointAroundPivot(engine::Vector3 point, engine::Vector3 pivot,
                                                      engine::Vector3 angles);
        // A figure of eight of the given width and height, traced once per unit of factor.
        static engine::Vector2 SampleFromEightShape(engine::Vector2 shapeSize, float factor);
    };

    // Debug shapes on the line overlay, each with a colour and a duration in seconds.
    class Debug {
    public:
        // A circle of segmentCount straight pieces around center, in the plane across normal;
        // nothing for segmentCount 0 or less.
        static void DrawCircle(engine::Vector3 center, engine::Vector3 normal, float radius, engine::Color color,
                               float duration, int segmentCount);
        // A triangle facing the main camera, its apex length along direction; nothing without
        // a main camera.
        static void DrawArrowTip(engine::Vector3 bottomPoint, engine::Vector3 direction, float width, float length,
                                 engine::Color color, float duration);
        // A shaft and a tip, length in all; an error and nothing when length < tipSize.
        static void DrawArrow(engine::Vector3 pivot, engine::Vector3 direction, float length, float tipSize,
                              engine::Color color, float duration);
        // The twelve edges of the box.
        static void DrawBounds(const engine::Bounds& bounds, engine::Color color, float duration);
    };

    // The same shapes as editor gizmos, in the current gizmo colour.
    class Gizmo {
    public:
        static engine::Color GetColor();
        static void SetColor(engine::Color color);
        static void DrawCircle(engine::Vector3 center, engine::Vector3 normal, float radius, int segmentCount);
        static void DrawArrowTip(engine::Vector3 bottomPoint, engine::Vector3 direction, float width, float length);
        static void DrawArrow(engine::Vector3 pivot, engine::Vector3 direction, float length, float tipSize);
        // An editor label: draws nothing in the game.
        static void DrawText(engine::Vector3 position, std::string_view text);
        static void DrawText(engine::Vector3 position, std::string_view text, engine::Color color, int size = 12);
    };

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

        // Every registered type that derives properly from an entry of baseTypes, in
        // registration order, each type checked against each base in turn: a type under two of
        // the bases comes twice. engine::ArgumentError for a null entry.
        static std::vector<const engine::TypeInfo*> GetInheritedClassTypes(
            const std::vector<const engine::TypeInfo*>& baseTypes);

    private:
        static std::unique_ptr<engine::Component> CreateComponent(std::string_view name, std::string_view fallback);
        static std::unique_ptr<engine::ConfigAsset> CreateConfigAsset(std::string_view name, std::string_view fallback);
    };
};

} // namespace Pellarin::Utilities
