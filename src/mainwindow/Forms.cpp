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
    // HashListForm and AddHashValueForm are created here once they exist.
    forms->ProcessingForm = std::make_unique<TProcessingForm>();
    created(*forms->ProcessingForm);
    forms->MainForm->SetAddingForm(forms->ProcessingForm.get());
    // ConfigForm, last, is created here once it exists.
    return forms;
}
