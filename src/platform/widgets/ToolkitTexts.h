#pragma once

// Makes the toolkit's own texts (the file dialogs' labels, standard buttons such as "キャンセル")
// Japanese like the rest of the program, from Qt's Japanese translation. Returns false when that
// translation is not installed; the toolkit then keeps its English texts.
bool UseJapaneseToolkitTexts();
