// The languages the game's texts come in. Japanese is the screens' own; English is chosen by the
// settings file, --lang en, or L on the title screen.
#pragma once

#include <optional>
#include <string_view>

enum class Language { Japanese, English };

// "ja" and "en", as the settings file and --lang write them.
constexpr std::string_view CodeOf(Language language) {
  return language == Language::English ? "en" : "ja";
}
constexpr std::optional<Language> LanguageOfCode(std::string_view code) {
  if (code == "ja") return Language::Japanese;
  if (code == "en") return Language::English;
  return std::nullopt;
}
