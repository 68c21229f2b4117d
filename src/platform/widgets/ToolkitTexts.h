#pragma once

// Makes the interface Japanese, the toolkit's own texts (the file dialogs' labels, standard buttons
// such as "キャンセル") included, from Qt's Japanese translation. Returns false when that
// translation is not installed; the toolkit then keeps its English texts.
bool UseJapaneseToolkitTexts();
