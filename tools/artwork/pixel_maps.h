// Hand-drawn pixel maps for the bar faces and the small program icon.
//
// One letter a pixel, in the classic sixteen colours (see PaletteColor in
// make_artwork.cpp); "." leaves the pixel as it is.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace artwork {

using Map16 = std::array<std::string_view, 16>;
using Map11 = std::array<std::string_view, 11>;

// Rows is deduced from the map, so one check serves maps of 16, 11, 7 and 2 rows, and the width is
// passed separately because the caption glyphs are not square. Being constexpr, it runs inside the
// static_asserts at the end. A row left out of an initialiser fails too, since std::array fills it
// with an empty view of size 0.
template <std::size_t Rows>
constexpr bool RowsAreWide(const std::array<std::string_view, Rows>& map, std::size_t width) {
  for (std::string_view row : map) {
    // The first wrong row decides: 15 letters in a 16-wide map give false and stop the build. Only
    // lengths are compared, so a mistyped letter passes.
    if (row.size() != width) return false;
  }
  return true;
}

// ---- The program's icon at 16 x 16: a window with bubbles rising in its pane.

inline constexpr Map16 kProgramIcon16 = {
    "................",  //
    "..KKKKKKKKKKKK..",  //
    ".KWWWWWWWWWWWWK.",  //
    ".KWNNNNNNNNNNDK.",  //
    ".KWNNNNNNNNNNDK.",  //
    ".KWLLLLLLLLLLDK.",  //
    ".KWDDDDDDDDDWDK.",  //
    ".KWDcccYYcBBWDK.",  //
    ".KWDcccYYcBBWDK.",  //
    ".KWDcRRccGGcWDK.",  //
    ".KWDRWRRGWGGWDK.",  //
    ".KWDRRRRGGGGWDK.",  //
    ".KWDcRRccGGcWDK.",  //
    ".KWWWWWWWWWWWDK.",  //
    ".KDDDDDDDDDDDDK.",  //
    "..KKKKKKKKKKKK..",  //
};

// ---- Tool bar faces, 16 x 16, in button order 1 to 19.

inline constexpr Map16 kExplorerFace = {
    "................",  //
    ".KKKK...........",  //
    "KWYYYK..........",  //
    "KWYYYYKKKKKKKK..",  //
    "KWYYYYYYYYYYyK..",  //
    "KWYYYYYYYYYYyK..",  //
    "KWYYYYYYYYYYyK..",  //
    "KWYYYYYKKKKYyK..",  //
    "KWYYYYKCWWCKyK..",  //
    "KWYYYKCWCCCCKK..",  //
    "KyyyyKCCCCCCKK..",  //
    "KKKKKKCCCCCCKK..",  //
    "......KCCCCKKK..",  //
    ".......KKKK.KKK.",  //
    ".............KKK",  //
    "..............KK",  //
};

// Three equal drawers of four rows share the K lines between them: 3 x 5 + 1 = 16 rows. A change
// to one drawer has to be repeated five rows further on.
inline constexpr Map16 kFileManagerFace = {
    "..KKKKKKKKKKKK..",  //
    "..KWWWWWWWWWDK..",  //
    "..KWLLLWWLLLDK..",  //
    "..KWLLKKKKLLDK..",  //
    "..KDDDDDDDDDDK..",  //
    "..KKKKKKKKKKKK..",  //
    "..KWWWWWWWWWDK..",  //
    "..KWLLLWWLLLDK..",  //
    "..KWLLKKKKLLDK..",  //
    "..KDDDDDDDDDDK..",  //
    "..KKKKKKKKKKKK..",  //
    "..KWWWWWWWWWDK..",  //
    "..KWLLLWWLLLDK..",  //
    "..KWLLKKKKLLDK..",  //
    "..KDDDDDDDDDDK..",  //
    "..KKKKKKKKKKKK..",  //
};

// The tracks stand in columns 3, 8 and 13, counted from 0. Each knob is five wide and centred on
// its track, so the right one already ends in column 15, the last.
inline constexpr Map16 kControlPanelFace = {
    "................",  //
    "...K....K....K..",  //
    "...K..KKKKK..K..",  //
    "...K..KRRRK..K..",  //
    "...K..KKKKK..K..",  //
    "...K....K..KKKKK",  //
    "...K....K..KGGGK",  //
    "...K....K..KKKKK",  //
    ".KKKKK..K....K..",  //
    ".KYYYK..K....K..",  //
    ".KKKKK..K....K..",  //
    "...K....K....K..",  //
    "...K....K....K..",  //
    "...K....K....K..",  //
    "...K....K....K..",  //
    "................",  //
};

// The L ring keeps the K screen apart from the K outline. The prompt's W steps through columns 4,
// 5, 6, 5, 4, and the cursor sits on its last row.
inline constexpr Map16 kTerminalFace = {
    "................",  //
    ".KKKKKKKKKKKKKK.",  //
    ".KNNNNNNNNNNNNK.",  //
    ".KNNNNNNNNNNNNK.",  //
    ".KLLLLLLLLLLLLK.",  //
    ".KLKKKKKKKKKKLK.",  //
    ".KLKWKKKKKKKKLK.",  //
    ".KLKKWKKKKKKKLK.",  //
    ".KLKKKWKKKKKKLK.",  //
    ".KLKKWKKKKKKKLK.",  //
    ".KLKWKKKWWWKKLK.",  //
    ".KLKKKKKKKKKKLK.",  //
    ".KLKKKKKKKKKKLK.",  //
    ".KLLLLLLLLLLLLK.",  //
    ".KKKKKKKKKKKKKK.",  //
    "................",  //
};

// The D edge is the page's shadow, one pixel right and down: the page fills rows 2 to 14 and
// columns 1 to 13, the shadow shows in column 14 and row 15.
inline constexpr Map16 kTextEditorFace = {
    "................",  //
    "..K.K.K.K.K.K...",  //
    ".KKKKKKKKKKKKK..",  //
    ".KWWWWWWWWWWWKD.",  //
    ".KWDDDDDDDDWWKD.",  //
    ".KWWWWWWWWWWWKD.",  //
    ".KWDDDDDDWWWWKD.",  //
    ".KWWWWWWWWWWWKD.",  //
    ".KWDDDDDDDDDWKD.",  //
    ".KWWWWWWWWWWWKD.",  //
    ".KWDDDDDWWWWWKD.",  //
    ".KWWWWWWWWWWWKD.",  //
    ".KWDDDDDDDDWWKD.",  //
    ".KWWWWWWWWWWWKD.",  //
    ".KKKKKKKKKKKKKD.",  //
    "..DDDDDDDDDDDDD.",  //
};

// The folded corner comes from the right edge stepping out through columns 10, 11, 12 and 13 in
// rows 1 to 4.
inline constexpr Map16 kWordProcessorFace = {
    "................",  //
    "..KKKKKKKKK.....",  //
    "..KWWWWWWWKK....",  //
    "..KWWWNNWWKWK...",  //
    "..KWWNNNNWKKKK..",  //
    "..KWWNWWNWWWWK..",  //
    "..KWNNWWNNWWWK..",  //
    "..KWNNNNNNWDDK..",  //
    "..KWNNWWNNWWWK..",  //
    "..KWNNWWNNWDDK..",  //
    "..KWWWWWWWWWWK..",  //
    "..KWDDDDDDDDWK..",  //
    "..KWWWWWWWWWWK..",  //
    "..KWDDDDDDWWWK..",  //
    "..KWWWWWWWWWWK..",  //
    "..KKKKKKKKKKKK..",  //
};

// The handle is three pixels wide and moves one column left a row down to row 6. Row 0 shows two
// pixels because the third would fall in column 16, outside the map.
inline constexpr Map16 kPaintFace = {
    "..............rr",  //
    ".............rrr",  //
    "............rrr.",  //
    "...........rrr..",  //
    "..........rrr...",  //
    ".........DWD....",  //
    "........DWD.....",  //
    "......BKK.......",  //
    "...KKKKKKK......",  //
    ".KKWWWWWWWKK....",  //
    "KWWRRWWYYWWWK...",  //
    "KWWRRWWYYWBBK...",  //
    "KWGGWWKKWWBBK...",  //
    "KWGGWWKKWWWWK...",  //
    ".KKWWWWWWWKK....",  //
    "...KKKKKKK......",  //
};

// Keys are two by two pixels with single L lines between them: 2 + 1 + 2 + 1 + 2 = 8 columns,
// exactly the width of the display above.
inline constexpr Map16 kCalculatorFace = {
    "..KKKKKKKKKKKK..",  //
    "..KWWWWWWWWWDK..",  //
    "..KWKKKKKKKKDK..",  //
    "..KWKGGGGGGKDK..",  //
    "..KWKKKKKKKKDK..",  //
    "..KWLLLLLLLLDK..",  //
    "..KWKKLKKLKKDK..",  //
    "..KWKKLKKLKKDK..",  //
    "..KWLLLLLLLLDK..",  //
    "..KWKKLKKLKKDK..",  //
    "..KWKKLKKLKKDK..",  //
    "..KWLLLLLLLLDK..",  //
    "..KWKKLKKLRRDK..",  //
    "..KWKKLKKLRRDK..",  //
    "..KDDDDDDDDDDK..",  //
    "..KKKKKKKKKKKK..",  //
};

// The four dots in the middle, in rows 7 and 8, are the disc's hole, where whatever lies beneath
// shows through.
inline constexpr Map16 kCdPlayerFace = {
    "................",  //
    "......KKKK......",  //
    "....KKLLLWKK....",  //
    "...KLLLLLWCMK...",  //
    "..KLLLLLLWCMYK..",  //
    "..KLLLDDDDCMYK..",  //
    ".KLLLDLKKLDLYLK.",  //
    ".KLLLDK..KDLLLK.",  //
    ".KLLLDK..KDLLLK.",  //
    ".KYLLDLKKLDLLLK.",  //
    "..KMYLDDDDLLLK..",  //
    "..KCMWLLLLLLLK..",  //
    "...KCWLLLLLLK...",  //
    "....KKWLLLKK....",  //
    "......KKKK......",  //
    "................",  //
};

// One empty column on each side keeps the cradle's K from running into the K outline of the head.
inline constexpr Map16 kSoundRecorderFace = {
    "......KKKK......",  //
    ".....KWLLDK.....",  //
    ".....KDDDDK.....",  //
    ".....KWLLDK.....",  //
    ".....KDDDDK.....",  //
    "...K.KWLLDK.K...",  //
    "...K.KDDDDK.K...",  //
    "...K.KWLLDK.K...",  //
    "...KK.KKKK.KK...",  //
    "....KK....KK....",  //
    "......KKKK......",  //
    ".......KK.......",  //
    ".......KK.......",  //
    ".......KK.......",  //
    "....KKKKKKKK....",  //
    "...KDDDDDDDDK...",  //
};

// Speaker, inner wave and outer wave take rows 1 to 14, 5 to 10 and 3 to 12, all centred between
// rows 7 and 8.
inline constexpr Map16 kVolumeFace = {
    "................",  //
    "........K.......",  //
    ".......KK.......",  //
    "......KWK...K...",  //
    ".....KWLK....K..",  //
    ".KKKKKWLK.K..K..",  //
    ".KWWWWLLK..K..K.",  //
    ".KWLLLLLK..K..K.",  //
    ".KWLLLLLK..K..K.",  //
    ".KDDDDLLK..K..K.",  //
    ".KKKKKDLK.K..K..",  //
    ".....KDLK....K..",  //
    "......KDK...K...",  //
    ".......KK.......",  //
    "........K.......",  //
    "................",  //
};

// The film's holes repeat every three columns, 5 x 3 + 1 = 16, so the strips span the full width.
// The triangle's tip is in row 7, midway between them.
inline constexpr Map16 kMediaPlayerFace = {
    "................",  //
    "KKKKKKKKKKKKKKKK",  //
    "KWWKWWKWWKWWKWWK",  //
    "KKKKKKKKKKKKKKKK",  //
    "KNNNNNWNNNNNNNNK",  //
    "KNNNNNWWNNNNNNNK",  //
    "KNNNNNWWWNNNNNNK",  //
    "KNNNNNWWWWNNNNNK",  //
    "KNNNNNWWWNNNNNNK",  //
    "KNNNNNWWNNNNNNNK",  //
    "KNNNNNWNNNNNNNNK",  //
    "KKKKKKKKKKKKKKKK",  //
    "KWWKWWKWWKWWKWWK",  //
    "KKKKKKKKKKKKKKKK",  //
    "................",  //
    "................",  //
};

// The tick replaces the disk's own letters and runs past it: the disk ends at column 11 and row
// 12, the tick at column 15 and row 14.
inline constexpr Map16 kDiskCheckFace = {
    "................",  //
    "KKKKKKKKKKK.....",  //
    "KNNLLLDDLNNK....",  //
    "KNNLLLDDLNNK....",  //
    "KNNLLLLLLNNK..K.",  //
    "KNNNNNNNNNNK.KGK",  //
    "KNWWWWWWWWNKKGGK",  //
    "KNWWWWWWWWNKGGK.",  //
    "KNWDKDDDDWKGGK..",  //
    "KNWKGKWWWKGGK...",  //
    "KNWKGGKDKGGK....",  //
    "KNWWKGGKGGKK....",  //
    "KKKKKKGGGKKK....",  //
    "......KGK.......",  //
    ".......K........",  //
    "................",  //
};

// Blocks lie on a pitch of four: block column c starts at pixel 4c + 1, so column 2 takes pixels 9
// to 11. The gaps are above and to the left, and the last blocks touch the edges.
inline constexpr Map16 kDefragmentFace = {
    "................",  //
    ".BBB.BBB.BBB.BBB",  //
    ".BBB.BBB.BBB.BBB",  //
    ".BBB.BBB.BBB.BBB",  //
    "................",  //
    ".BBB.CCC.RRR.BBB",  //
    ".BBB.CCC.RRR.BBB",  //
    ".BBB.CCC.RRR.BBB",  //
    "................",  //
    ".RRR.WWW.CCC.WWW",  //
    ".RRR.WWW.CCC.WWW",  //
    ".RRR.WWW.CCC.WWW",  //
    "................",  //
    ".WWW.WWW.WWW.WWW",  //
    ".WWW.WWW.WWW.WWW",  //
    ".WWW.WWW.WWW.WWW",  //
};

// The g grid stands in columns 5 and 9 and rows 5 and 9, and the G trace replaces it where they
// cross. Upper and lower case are different letters here.
inline constexpr Map16 kSystemMonitorFace = {
    "................",  //
    ".DDDDDDDDDDDDDD.",  //
    ".DKKKgKKKgKKKKW.",  //
    ".DKKKgKKKgKKKGW.",  //
    ".DKKKgKKKgKKKGW.",  //
    ".DgggggggGgggGW.",  //
    ".DKKKgKKKGGKGKW.",  //
    ".DKKKgKKGgKGGKW.",  //
    ".DKKKGKKGgKGKKW.",  //
    ".DgggGGgGgggggW.",  //
    ".DKGGgKGGgKKKKW.",  //
    ".DGKKgKGKgKKKKW.",  //
    ".DKKKgKKKgKKKKW.",  //
    ".DKKKgKKKgKKKKW.",  //
    ".WWWWWWWWWWWWWW.",  //
    "................",  //
};

// The gauges repeat every five rows. A segment is two G columns, with one g between neighbours, so
// the bars show three, two and four segments in the twelve columns inside the edges.
inline constexpr Map16 kResourceMeterFace = {
    "................",  //
    ".DDDDDDDDDDDDDD.",  //
    ".DGGgGGgGGgKKKW.",  //
    ".DGGgGGgGGgKKKW.",  //
    ".WWWWWWWWWWWWWW.",  //
    "................",  //
    ".DDDDDDDDDDDDDD.",  //
    ".DGGgGGKKKKKKKW.",  //
    ".DGGgGGKKKKKKKW.",  //
    ".WWWWWWWWWWWWWW.",  //
    "................",  //
    ".DDDDDDDDDDDDDD.",  //
    ".DGGgGGgGGgGGKW.",  //
    ".DGGgGGgGGgGGKW.",  //
    ".WWWWWWWWWWWWWW.",  //
    "................",  //
};

// The chosen entry swaps its letters: W text on an N band, where the others have K text on W.
inline constexpr Map16 kTaskListFace = {
    "................",  //
    ".KKKKKKKKKKKKKK.",  //
    ".KNNNNNNNNNNNNK.",  //
    ".KNNNNNNNNNNNNK.",  //
    ".KWWWWWWWWWWWWK.",  //
    ".KWKKKKKKKKWWWK.",  //
    ".KWWWWWWWWWWWWK.",  //
    ".KNNNNNNNNNNNNK.",  //
    ".KNWWWWWWWNNNNK.",  //
    ".KNNNNNNNNNNNNK.",  //
    ".KWWWWWWWWWWWWK.",  //
    ".KWKKKKKKKWWWWK.",  //
    ".KWWWWWWWWWWWWK.",  //
    ".KWKKKKKKKKKWWK.",  //
    ".KWWWWWWWWWWWWK.",  //
    ".KKKKKKKKKKKKKK.",  //
};

// The plus sign has a K edge of its own, which parts it from the balloon whose lower right it
// covers.
inline constexpr Map16 kVersionFace = {
    "....KKKK........",  //
    "..KKWWWWKK......",  //
    ".KWWWBBWWWK.....",  //
    ".KWWWBBWWWK.....",  //
    "KWWWWWWWWWWK....",  //
    "KWWWBBBWWWWK....",  //
    "KWWWWBBWWWWK....",  //
    "KWWWWBBWWWWK....",  //
    ".KWWWBBWWWKKK...",  //
    ".KWWBBBBWWKGGK..",  //
    "..KKWWWWKKKGGKK.",  //
    "....KKKKKGGGGGGK",  //
    "........KGGGGGGK",  //
    ".........KKGGKK.",  //
    "..........KGGK..",  //
    "...........KK...",  //
};

// The centre is open: 2, 4, 4 and 2 dots in rows 6 to 9 let the background show through the gear.
inline constexpr Map16 kSettingsFace = {
    "......KKKK......",  //
    "......KWLK......",  //
    "..KKK.KWLK.KKK..",  //
    "..KWLKWLLLKLDK..",  //
    "..KWLLLLLLLLDK..",  //
    "...KWLLKKLLDK...",  //
    "KKKWLLK..KLLDKKK",  //
    "KWLLLK....KLLLDK",  //
    "KLLLLK....KLLDDK",  //
    "KKKLLLK..KLLDKKK",  //
    "...KLLLKKLLDK...",  //
    "..KWLLLLLLLLDK..",  //
    "..KLDKLLLDKDDK..",  //
    "..KKK.KLDK.KKK..",  //
    "......KLDK......",  //
    "......KKKK......",  //
};

// Button n is entry n - 1, so button 4 takes kToolFaces[3], the terminal. The table holds
// addresses, not copies, which works at compile time because the maps have static storage. An
// entry removed without lowering the 19 would leave a null pointer at the end.
inline constexpr std::array<const Map16*, 19> kToolFaces = {
    &kExplorerFace,   &kFileManagerFace,   &kControlPanelFace,  &kTerminalFace,
    &kTextEditorFace, &kWordProcessorFace, &kPaintFace,         &kCalculatorFace,
    &kCdPlayerFace,   &kSoundRecorderFace, &kVolumeFace,        &kMediaPlayerFace,
    &kDiskCheckFace,  &kDefragmentFace,    &kSystemMonitorFace, &kResourceMeterFace,
    &kTaskListFace,   &kVersionFace,       &kSettingsFace,
};

// ---- Menu cell glyphs, 11 x 11.

inline constexpr Map11 kTemplateGlyph = {
    "KKKKK......",  //
    "KWWWKK.....",  //
    "KWWWKWK....",  //
    "KWWWKKKK...",  //
    "KWDDDDWK...",  //
    "KWWWWWRRRR.",  //
    "KWDDDRWWWWR",  //
    "KWWWWRWRRWR",  //
    "KWDDDRWRRWR",  //
    "KWWWWRWWWWR",  //
    "KKKKKKRRRR.",  //
};

// The arrow leaves the left page at its middle, column 2, and its head narrows 5, 3, 1 towards
// column 8, the middle of the right page.
inline constexpr Map11 kPageJumpGlyph = {
    "...NNNNN...",  //
    "..N.....N..",  //
    "..N.....N..",  //
    "..N...NNNNN",  //
    "..N....NNN.",  //
    "..N.....N..",  //
    "KKKKK.KKKKK",  //
    "KWWWK.KWWWK",  //
    "KWDWK.KWDWK",  //
    "KWWWK.KWWWK",  //
    "KKKKK.KKKKK",  //
};

inline constexpr Map11 kPreviousPageGlyph = {
    "...........",  //
    ".......K...",  //
    "......KK...",  //
    ".....KKK...",  //
    "....KKKK...",  //
    "...KKKKK...",  //
    "....KKKK...",  //
    ".....KKK...",  //
    "......KK...",  //
    ".......K...",  //
    "...........",  //
};

// The exact mirror of kPreviousPageGlyph, with column c becoming 10 - c, so a change to either
// belongs in both.
inline constexpr Map11 kNextPageGlyph = {
    "...........",  //
    "...K.......",  //
    "...KK......",  //
    "...KKK.....",  //
    "...KKKK....",  //
    "...KKKKK...",  //
    "...KKKK....",  //
    "...KKK.....",  //
    "...KK......",  //
    "...K.......",  //
    "...........",  //
};

// The bar in column 5 keeps an empty column on both sides in the ring's opening; without them the
// R strokes would merge.
inline constexpr Map11 kPowerGlyph = {
    ".....R.....",  //
    "..RR.R.RR..",  //
    ".RRR.R.RRR.",  //
    "RR...R...RR",  //
    "RR...R...RR",  //
    "RR.......RR",  //
    "RR.......RR",  //
    ".RR.....RR.",  //
    ".RRR...RRR.",  //
    "..RRRRRRR..",  //
    "....RRR....",  //
};

// From the centre in column 5 of row 5 the hands go three pixels up and two right: three o'clock.
inline constexpr Map11 kRecentGlyph = {
    "...KKKKK...",  //
    "..KWWDWWK..",  //
    ".KWWWKWWWK.",  //
    "KWWWWKWWWWK",  //
    "KWWWWKWWWWK",  //
    "KDWWWKKKWDK",  //
    "KWWWWWWWWWK",  //
    "KWWWWWWWWWK",  //
    ".KWWWWWWWK.",  //
    "..KWWDWWK..",  //
    "...KKKKK...",  //
};

// ---- Caption button glyphs of the title strip.

inline constexpr std::array<std::string_view, 2> kMinimiseGlyph = {
    "KKKKKK",  //
    "KKKKKK",  //
};

// Seven rows, an odd number, give the two-pixel strokes a single middle row in which to cross.
inline constexpr std::array<std::string_view, 7> kExitGlyph = {
    "KK....KK",  //
    ".KK..KK.",  //
    "..KKKK..",  //
    "...KK...",  //
    "..KKKK..",  //
    ".KK..KK.",  //
    "KK....KK",  //
};

// Every map is as wide as its kind.
static_assert(RowsAreWide(kProgramIcon16, 16));
// The maps are checked by name, not through kToolFaces, so a new face is covered once it has its
// own line here.
static_assert(RowsAreWide(kExplorerFace, 16));
static_assert(RowsAreWide(kFileManagerFace, 16));
static_assert(RowsAreWide(kControlPanelFace, 16));
static_assert(RowsAreWide(kTerminalFace, 16));
static_assert(RowsAreWide(kTextEditorFace, 16));
static_assert(RowsAreWide(kWordProcessorFace, 16));
static_assert(RowsAreWide(kPaintFace, 16));
static_assert(RowsAreWide(kCalculatorFace, 16));
static_assert(RowsAreWide(kCdPlayerFace, 16));
static_assert(RowsAreWide(kSoundRecorderFace, 16));
static_assert(RowsAreWide(kVolumeFace, 16));
static_assert(RowsAreWide(kMediaPlayerFace, 16));
static_assert(RowsAreWide(kDiskCheckFace, 16));
static_assert(RowsAreWide(kDefragmentFace, 16));
static_assert(RowsAreWide(kSystemMonitorFace, 16));
static_assert(RowsAreWide(kResourceMeterFace, 16));
static_assert(RowsAreWide(kTaskListFace, 16));
static_assert(RowsAreWide(kVersionFace, 16));
static_assert(RowsAreWide(kSettingsFace, 16));
static_assert(RowsAreWide(kTemplateGlyph, 11));
static_assert(RowsAreWide(kPageJumpGlyph, 11));
static_assert(RowsAreWide(kPreviousPageGlyph, 11));
static_assert(RowsAreWide(kNextPageGlyph, 11));
static_assert(RowsAreWide(kPowerGlyph, 11));
static_assert(RowsAreWide(kRecentGlyph, 11));
// These two have sizes of their own, so the width is not the row count.
static_assert(RowsAreWide(kMinimiseGlyph, 6));
static_assert(RowsAreWide(kExitGlyph, 8));

}  // namespace artwork
