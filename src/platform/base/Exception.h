#pragma once

#include <exception>
#include <string>

// The platform errors' texts are the program's Japanese texts, given in the interface language
// by the translation the upper layers install (ExceptionText; the source text without one). The
// marks are the toolkit's, so its translation tools find them; this layer has no toolkit.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

// Gives the translation of a source text of `context`; called from any thread.
using TTextTranslation = std::string (*)(const char* context, const char* source);

// Sets the translation of the errors' texts (none: the source texts).
void SetExceptionTextTranslation(TTextTranslation translation);

// `source` of `context` in the interface language, "%1" replaced by `argument`.
std::string ExceptionText(
    const char* context, const char* source, const std::string& argument = {});

// The run-time library's base error: a message text (UTF-8). Everything the program raises derives
// from it, so a command's guard can show any failure with its message.
class Exception : public std::exception
{
public:
    explicit Exception(std::string message)
        : message_(std::move(message))
    {
    }

    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A value that does not fit the range it must be held in.
class ERangeError : public Exception
{
public:
    ERangeError()
        : Exception("Range check error")
    {
    }
};

// A file that cannot be opened for reading ("ファイル %s は開けません").
class EFOpenError : public Exception
{
public:
    explicit EFOpenError(const std::string& path);
};

// A file whose content changed while it was read twice ("ファイル %s
// は読み込み中に変更されました").
class EFChangedError : public Exception
{
public:
    explicit EFChangedError(const std::string& path);
};

// A file that cannot be created or written ("ファイル %s を作成できません"), with the reason
// after it where one is given ("ファイル %s を作成できません。%s").
class EFCreateError : public Exception
{
public:
    explicit EFCreateError(const std::string& path);
    EFCreateError(const std::string& path, const std::string& reason);
};

// The string list's index error ("リストのインデックスが範囲を超えています (%d)").
class EStringListError : public Exception
{
public:
    explicit EStringListError(long long index);
};
