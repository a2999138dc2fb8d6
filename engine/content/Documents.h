#pragma once

// Engine-internal: building object trees from content documents and copying trees.
//
// Object form:
//   {"id": "door", "name": "Door", "active": true, "tag": "Untagged", "layer": "Default",
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Demo.Door", "enabled": true, "fields": {"speed": 2}}],
//    "children": [...]}
// or an instance of a template:
//   {"id": "stage", "template": "Stages/Stage1", "name": "Stage", "position": [0, 0, 10],
//    "overrides": {"Demo.Stage": {"length": 40}},
//    "childOverrides": {"Frame/Door": {"Demo.Door": {"opened": [...]}}}}
// "overrides" sets fields of the template root's components, "childOverrides" those of objects
// below it by their path of names. A template's ids stay inside it: a reference reaches one of
// its objects as "instanceId/Child/Leaf".
// Every key but "name" is optional. Scene documents are {"name": "Game", "objects": [...]};
// template documents are one object.

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::detail {

// Builds the roots of a document, detached and inactive, with every reference resolved and
// after-load run. Throws ContentError naming file, object, component and field; nothing is
// left half-built.
std::vector<std::unique_ptr<Object>> BuildObjects(JsonNode objects, const std::string& file);
std::unique_ptr<Object> BuildObject(JsonNode object, const std::string& file);

// A detached deep copy of a tree (before-store on the original, after-load on the copy).
std::unique_ptr<Object> CopyTree(Object& original);

// A content file as a strict JSON document; ContentError with file:line:column otherwise.
JsonDocument ReadJsonFile(const std::string& file);

// Optional scene members beside "name" and "objects", added by engine modules (the render
// module's "renderSettings"). The reader checks its member while the document is read (failing
// it with `where`) and returns what a single-mode load of that scene applies.
using SceneMemberReader = std::function<std::function<void()>(JsonNode member, ReadContext& where)>;
void AddSceneMember(std::string name, SceneMemberReader reader);

} // namespace engine::detail
