#pragma once

#include <cstdint>

// The languages of the text table. The names (engine::EnumName) are also the element names of
// "LangTexts".
enum class Language : int32_t { EN = 0, FR, JA, ZH_CN, ZH_TW, KO, ID, DE, ES, IT, PT, RU };
