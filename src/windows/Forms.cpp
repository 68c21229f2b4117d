#include "Forms.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/FontSubstitutions.h"

std::unique_ptr<TForms> CreateForms()
{
    // Before any window resolves a font, so that the Japanese font names find installed fonts.
    RegisterJapaneseFontSubstitutions();
    auto forms = std::make_unique<TForms>();
    auto created = [&forms](QWidget& form) { forms->CreationOrder << form.objectName(); };

    forms->MainForm = std::make_unique<TMainForm>();
    created(*forms->MainForm);
    forms->AboutForm = std::make_unique<TAboutForm>();
    created(*forms->AboutForm);
    forms->MainForm->SetAboutForm(forms->AboutForm.get());
    forms->GetHashValProcessingForm = std::make_unique<TGetHashValProcessingForm>();
    created(*forms->GetHashValProcessingForm);
    forms->MainForm->SetProgressForm(forms->GetHashValProcessingForm.get());
    forms->HashListForm = std::make_unique<THashListForm>();
    created(*forms->HashListForm);
    forms->HashListForm->SetMainList(forms->MainForm.get());
    forms->HashListForm->SetProgressForm(forms->GetHashValProcessingForm.get());
    forms->MainForm->SetHashListForm(forms->HashListForm.get());
    forms->AddHashValueForm = std::make_unique<TAddHashValueForm>();
    created(*forms->AddHashValueForm);
    forms->HashListForm->SetPasteWindow(forms->AddHashValueForm.get());
    forms->AddHashValueForm->SetMainForm(forms->MainForm.get());
    forms->AddHashValueForm->SetHashListForm(forms->HashListForm.get());
    forms->ProcessingForm = std::make_unique<TProcessingForm>();
    created(*forms->ProcessingForm);
    forms->MainForm->SetAddingForm(forms->ProcessingForm.get());
    forms->AddHashValueForm->SetAddingForm(forms->ProcessingForm.get());
    // The settings reach the digest list window and the paste window through these.
    forms->MainForm->SetDigestListParts(
        {forms->HashListForm.get(), forms->HashListForm->HashListView});
    forms->MainForm->SetPasteWindow(forms->AddHashValueForm.get());
    forms->ConfigForm = std::make_unique<TConfigForm>(
        *forms->MainForm->fileListView, forms->MainForm->DigestListParts());
    forms->MainForm->SetConfigForm(forms->ConfigForm.get());
    forms->MainForm->SetOptions(forms->ConfigForm.get());
    // Start-up reads the settings into every window; the dialog then shows the font they gave.
    Application().Guard([&forms] {
        forms->MainForm->LoadSettings();
        forms->ConfigForm->FormCreate();
    });
    created(*forms->ConfigForm);
    return forms;
}
