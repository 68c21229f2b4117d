/*
 * Each constructor joins its arguments into a fixed UTF-8 sentence and passes the finished text to
 * the base, which keeps it.
 */
#include "Exception.h"

EFOpenError::EFOpenError(const std::string& path) : Exception("ファイル " + path + " は開けません") { }

EFCreateError::EFCreateError(const std::string& path)
    : Exception("ファイル " + path + " を作成できません")
{
}

EFCreateError::EFCreateError(const std::string& path, const std::string& reason)
    : Exception("ファイル " + path + " を作成できません。" + reason)
{
}

EStringListError::EStringListError(long long index)
    : Exception("リストのインデックスが範囲を超えています (" + std::to_string(index) + ")")
{
}
