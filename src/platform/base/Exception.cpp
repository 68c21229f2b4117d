/*
 * Builds the texts of the platform errors. Each constructor hands its Japanese source text and its
 * argument to ExceptionText, which translates first and fills in the argument after. The text is
 * fixed at construction, so a translation set later does not alter it.
 */
#include "Exception.h"

#include <atomic>

namespace {

std::atomic<TTextTranslation> Translation {nullptr};

} // namespace

void SetExceptionTextTranslation(TTextTranslation translation)
{
    Translation.store(translation);
}

std::string ExceptionText(const char* context, const char* source, const std::string& argument)
{
    // Loaded once, so the null check and the call use the same pointer even if another thread
    // stores a new one in between.
    const TTextTranslation translation = Translation.load();
    std::string text = translation != nullptr ? translation(context, source) : std::string(source);
    // Only the first "%1" is replaced; a path that itself holds "%1" stays as it is.
    const std::size_t place = text.find("%1");
    if (place != std::string::npos)
        text.replace(place, 2, argument);
    return text;
}

EFOpenError::EFOpenError(const std::string& path)
    : Exception(ExceptionText(
        "Exception", QT_TRANSLATE_NOOP("Exception", "ファイル %1 は開けません"), path))
{
}

EFChangedError::EFChangedError(const std::string& path)
    : Exception(ExceptionText("Exception",
        QT_TRANSLATE_NOOP("Exception", "ファイル %1 は読み込み中に変更されました"), path))
{
}

EFCreateError::EFCreateError(const std::string& path)
    : Exception(ExceptionText(
        "Exception", QT_TRANSLATE_NOOP("Exception", "ファイル %1 を作成できません"), path))
{
}

EFCreateError::EFCreateError(const std::string& path, const std::string& reason)
    : Exception(ExceptionText("Exception",
                    QT_TRANSLATE_NOOP("Exception", "ファイル %1 を作成できません。"), path)
        + reason)
{
}

EStringListError::EStringListError(long long index)
    : Exception(ExceptionText("Exception",
        QT_TRANSLATE_NOOP("Exception", "リストのインデックスが範囲を超えています (%1)"),
        std::to_string(index)))
{
}
