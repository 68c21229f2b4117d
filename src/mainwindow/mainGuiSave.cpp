// Saving the file list as an md5sum list or as CSV.
#include "mainGui.h"

void TMainForm::SaveMenuItemClick() { }

void TMainForm::SaveMd5sumList(const QString&) { }

void TMainForm::SaveCsvList(const QString&) { }
