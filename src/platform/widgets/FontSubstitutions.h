#pragma once

// Makes the stored font names "ＭＳ ゴシック" and "ＭＳ Ｐゴシック" render with the Japanese fonts
// installed here (IPAGothic, IPAPGothic, Noto Sans CJK JP). Safe to call more than once.
void RegisterJapaneseFontSubstitutions();
