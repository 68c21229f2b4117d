#pragma once

#include <exception>
#include <string>

// The run-time library's base error: a message text (UTF-8). Everything the program raises derives
// from it, so a command's guard can show any failure with its message.
class Exception : public std::exception
{
public:
    explicit Exception(std::string message) : message_(std::move(message)) { }

    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A value that does not fit the range it must be held in.
class ERangeError : public Exception
{
public:
    ERangeError() : Exception("Range check error") { }
};

// A file that cannot be opened for reading ("ファイル %s は開けません").
class EFOpenError : public Exception
{
public:
    explicit EFOpenError(const std::string& path);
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
