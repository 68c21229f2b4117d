#include "Forms.h"

#include "platform/FontSubstitutions.h"

std::unique_ptr<TForms> CreateForms()
{
    // Before any window resolves a font, so that the Japanese font names find installed fonts.
    RegisterJapaneseFontSubstitutions();
    auto forms = std::make_unique<TForms>();
    auto created = [&forms](QWidget& form) { forms->CreationOrder << form.objectName(); };

    forms->MainForm = std::make_unique<TMainForm>();
    created(*forms->MainForm);
    // AboutForm is created here once it exists.
    forms->GetHashValProcessingForm = std::make_unique<TGetHashValProcessingForm>();
    created(*forms->GetHashValProcessingForm);
    forms->MainForm->SetProgressForm(forms->GetHashValProcessingForm.get());
    forms->HashListForm = std::make_unique<THashListForm>();
    created(*forms->HashListForm);
    forms->HashListForm->SetMainForm(forms->MainForm.get());
    forms->HashListForm->SetProgressForm(forms->GetHashValProcessingForm.get());
    forms->MainForm->SetHashListForm(forms->HashListForm.get());
    forms->AddHashValueForm = std::make_unique<TAddHashValueForm>();
    created(*forms->AddHashValueForm);
    forms->HashListForm->SetAddHashValueForm(forms->AddHashValueForm.get());
    forms->AddHashValueForm->SetMainForm(forms->MainForm.get());
    forms->AddHashValueForm->SetHashListForm(forms->HashListForm.get());
    forms->ProcessingForm = std::make_unique<TProcessingForm>();
    created(*forms->ProcessingForm);
    forms->MainForm->SetAddingForm(forms->ProcessingForm.get());
    forms->AddHashValueForm->SetAddingForm(forms->ProcessingForm.get());
    // ConfigForm, last, is created here once it exists.
    return forms;
}
