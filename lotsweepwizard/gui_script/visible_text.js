// Characters that a reader cannot see or tell from others, shown where a
// message quotes a name or a heading, so that a name that looks like the
// file on disk shows why it is not that file.

// Blanks other than the space and the tab, read as blanks in headings.
var UNICODE_BLANKS = "\\u00a0\\u1680\\u2000-\\u200a\\u202f\\u205f\\u3000";
// Characters of no width, which spreadsheets and joined files leave in a
// text: the byte order mark, the zero-width space, joiners.
var ZERO_WIDTH = "\\u200b-\\u200d\\u2060\\ufeff";

// The invisible characters, the blanks that look like a space, and the
// combining accents that decomposed names (as macOS writes them) hold
// after their letter.
var UNSEEN = new RegExp("[" + UNICODE_BLANKS + ZERO_WIDTH + "\\u00ad\\u034f\\u061c\\u180e\\u200e\\u200f\\u2028-\\u202e" +
                        "\\u2061-\\u206f\\u0300-\\u036f\\u1ab0-\\u1aff\\u1dc0-\\u1dff\\u20d0-\\u20ff\\ufe20-\\ufe2f]", "g");

// `text` with each unseen character written as \uXXXX.
function visibleText(text) {
    return text.replace(UNSEEN, function (character) {
        return "\\u" + ("000" + character.charCodeAt(0).toString(16)).slice(-4);
    });
}
