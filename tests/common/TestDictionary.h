#pragma once
// The dictionary the program ships, copied beside the test executables.

#include "BvDictionary.h"

#include <QCoreApplication>
#include <memory>

inline QString ShippedDictionary() { return QCoreApplication::applicationDirPath() + "/Tavlo.mld"; }

// The main dictionary (the one windows translate with) on the shipped file,
// in the language of the code ("da/dk").
inline std::unique_ptr<TBvDictionary> ShippedMainDictionary(const QString& languageCode) {
    auto dictionary = std::make_unique<TBvDictionary>();
    dictionary->SetDictionaryName("MainDictionary");
    dictionary->SetFileName(ShippedDictionary());
    dictionary->SetCurrentLanguage(dictionary->IndexOfLanguageCode(languageCode));
    return dictionary;
}
