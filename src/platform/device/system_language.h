/*
 * Numbers the languages the game can tell apart and describes them to Boost.Describe, so that code
 * can go between a value and its name.
 */
#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace varelon {

/// The numbers are stored in saves and player records, and the names appear in save keys: neither may change.
enum class SystemLanguage : std::int32_t {
    // Each number is written out, so that moving or inserting a line cannot shift the others. A
    // value that was merely zeroed reads as Afrikaans, not as Unknown.
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    // The two written forms follow the alphabetical run; plain Chinese, 6, remains for when the
    // form is not known.
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// Repeats the list by hand: an enumerator missing here still compiles, but reflection over the
// enum will not find it.
BOOST_DESCRIBE_ENUM(SystemLanguage, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech,
                    Danish, Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew,
                    Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian,
                    Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian,
                    Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
                    ChineseTraditional, Unknown)

} // namespace varelon
