/*
 * Turns the machine's locale into a language number and says whether this is a debug run. A locale
 * string from the environment is cut at its first separator, lower-cased and looked up in a table
 * of two-letter codes; Chinese alone takes a second step, which reads the rest of the string for a
 * script. An override number, once set, bypasses all of this. Nothing is cached, so without an
 * override the environment is read again at each call.
 */
#include "Engine/Device/Device.h"
#include "Engine/Core/Runtime.h"
#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace Engine {

namespace {
struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
};

// ISO 639 codes, with the legacy ones some systems still report (iw, in).
constexpr LanguageCode codes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},        {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},    {"hi", SystemLanguage::Hindi},
};

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which
// bytes above 127 would be where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Chinese names its script by territory (zh_CN, zh_TW) or by modifier (zh_CN@Hant, zh-Hans).
SystemLanguage ChineseVariant(std::string_view rest) {
    // Holds what followed the first separator: "tw.utf-8" for zh_TW.UTF-8, or nothing for a bare
    // zh.
    const std::string r = Lower(rest);
    // A named script wins over the territory, so zh_CN@Hant is Traditional although cn alone means
    // Simplified.
    if (r.find("hant") != std::string::npos) return SystemLanguage::ChineseTraditional;
    if (r.find("hans") != std::string::npos) return SystemLanguage::ChineseSimplified;
    // Cuts off an encoding or modifier: "tw.utf-8" becomes "tw". When neither is there, npos keeps
    // the whole string.
    const std::string territory = r.substr(0, r.find_first_of(".@"));
    if (territory == "tw" || territory == "hk" || territory == "mo") return SystemLanguage::ChineseTraditional;
    if (territory == "cn" || territory == "sg") return SystemLanguage::ChineseSimplified;
    // A bare zh, or a territory not listed above, leaves the script open.
    return SystemLanguage::Chinese;
}
} // namespace

Device& Device::Current() { return Runtime::Current().Global<Device>(); }

SystemLanguage Device::LanguageFromLocale(std::string_view locale) {
    // With no separator end is npos and the whole string is the code. "C.UTF-8" gives "c", which
    // the table lacks, so the result is Unknown.
    const size_t end = locale.find_first_of("_-.@");
    const std::string code = Lower(locale.substr(0, end));
    for (const auto& c : codes) {
        if (c.code != code) continue;
        if (c.language != SystemLanguage::Chinese) return c.language;
        // The npos case is split off because end + 1 would wrap round to 0 and pass the code
        // itself as the rest.
        return ChineseVariant(end == std::string_view::npos ? std::string_view{} : locale.substr(end + 1));
    }
    return SystemLanguage::Unknown;
}

std::string Device::LocaleFromEnvironment() {
    // An empty variable counts as unset: with LC_ALL="" the search goes on to LC_MESSAGES.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

int Device::SystemLanguageNumber() const {
    // The number is passed on as given, without a check that SystemLanguage has an enumerator for
    // it.
    if (_languageOverride) return *_languageOverride;
    // de_DE.UTF-8 gives 15, German. An unknown language gives Unknown's own number, 43, not a
    // negative one.
    return int(LanguageFromLocale(LocaleFromEnvironment()));
}

bool Device::IsDebugBuild() const {
#ifdef SKYSALVO_DEBUG_BUILD
    return true;
#else
    // Read only in builds without the macro; with it the flag makes no difference.
    return _debugFlag;
#endif
}

} // namespace Engine
