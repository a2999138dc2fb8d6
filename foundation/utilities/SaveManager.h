#pragma once

#include "foundation/utilities/SaveClassInfo.h"
#include "foundation/utilities/SaveDefinitionClassAttribute.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace Pellarin::Utilities {

// Keeps the save classes (SaveDefinitionClassAttribute.h) in the preference store, one save
// text per class under its full type name. One component in the first scene loads every class
// when it is created; game code changes a class's static fields and then calls SaveClass.
//
//     StoreSave::SelectedStoreItemIds.push_back("cape");
//     SaveManager::SaveClass<StoreSave>();
//
// Everything is static and works without a component. Classes are named by type or by full
// name; the events carry the full name.
//
// A stored text that cannot be read is logged as an error naming the class and leaves that
// class at the values it had (no OnSaveClassLoaded for it); the other classes still load.
// A class that cannot be written (a null inside a list) logs an error naming it, keeps its
// previous stored text and throws the writer's SaveFormatError. Every preference write is
// durable at once, so nothing here flushes.
class SaveManager : public engine::Component {
public:
    bool isAutoLoadAtAwake = true;
    bool isFoldoutVariablesWhenLoad = true; // for the editor's inspector; nothing reads it
    bool isShowDebugLog = false;

    // Logs every text loaded or saved; set from the registered component's isShowDebugLog.
    static inline bool IsShowDebugLog = false;

    static inline engine::Event<const std::string&> OnSaveClassSaved;
    static inline engine::Event<const std::string&> OnSaveClassLoaded;
    static inline engine::Event<const std::string&> OnSaveClassDeleted;
    static inline engine::Event<> OnAllSaveClassesSaved;
    static inline engine::Event<> OnAllSaveClassesLoaded;
    static inline engine::Event<> OnAllSaveClassesDeleted;

    // The marked classes, taken on first use and kept for the life of the process.
    static const std::vector<const SaveClassInfo*>& SaveClassList();
    // The marked classes as they are now.
    static std::vector<const SaveClassInfo*> GetStaticTypesWithAttribute();

    static void LoadAllClasses();
    // Fills the class's fields from its stored text; an empty or missing text changes nothing.
    static void LoadClass(std::string_view fullName);
    static void SaveAllClasses();
    // Stores the class's save text, replacing the previous one.
    static void SaveClass(std::string_view fullName);
    // Stores the empty text for the class (the key stays) and resets its fields.
    static void DeleteSaveClass(std::string_view fullName);
    static void DeleteAllSaveClasses();
    // Nulls every field of a marked class; fields that cannot be null become zero, false or empty.
    static void ResetSaveClass(std::string_view fullName);
    // The same for one field; false when the class or field is unknown.
    static bool ResetField(std::string_view fullName, std::string_view fieldName);

    template <typename T>
    static void LoadClass() {
        LoadClass(SaveDefinitionClassAttribute::FullNameOf<T>());
    }
    template <typename T>
    static void SaveClass() {
        SaveClass(SaveDefinitionClassAttribute::FullNameOf<T>());
    }
    template <typename T>
    static void DeleteSaveClass() {
        DeleteSaveClass(SaveDefinitionClassAttribute::FullNameOf<T>());
    }
    template <typename T>
    static void ResetSaveClass() {
        ResetSaveClass(SaveDefinitionClassAttribute::FullNameOf<T>());
    }

    // The registered component, if any.
    static SaveManager* Instance() { return instance_.Get(); }

    // Registers this component: the last one loaded with a scene wins.
    void OnAfterLoad() override;
    // Any component but the registered one destroys itself here; the registered one loads
    // every class when isAutoLoadAtAwake is on.
    void OnCreate() override;
    void OnDestroy() override;

private:
    static const SaveClassInfo* Listed(std::string_view fullName);
    static inline engine::Ref<SaveManager> instance_;
};

} // namespace Pellarin::Utilities
