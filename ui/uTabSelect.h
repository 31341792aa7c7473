#pragma once

class QPlainTextEdit;

// A memo reached by Tab, Shift+Tab or its label's mnemonic selects its whole
// text, as a line edit does, so that typing replaces it; a click keeps
// placing the cursor where it lands.
void SelectAllOnKeyboardFocus(QPlainTextEdit *memo);
