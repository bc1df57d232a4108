#include "highlight/HighlighterProgress.h"

#include <array>

#include "highlight/Keywords.h"

namespace morvel {

namespace {

// Fourteen kind names handed to the base scanner, one per token kind.
constexpr std::array<std::string_view, 14> progressKindNames = {
    "Comment", "Event",  "Identifier", "Include", "Key",    "NonReservedKey", "EndOfLine",
    "Number",  "Preprocessor", "Space", "DataType", "String", "Symbol",       "Unknown"};

using Kind = ProgressHighlighter::Kind;
using Range = ProgressHighlighter::Range;

// "-" is an identifier byte, so "no-undo" or "a-b" scans as one word. Digits only count after a
// first letter or "_", since a leading digit goes to NumberProc.
const CharSet identChars = bytes::Set("-" + bytes::digits + bytes::letters + "_");
// Used only by NumberProc, so a number holds no point or exponent.
const CharSet digitChars = bytes::Set(bytes::digits);

// Space-separated words, split with identChars in Keywords(); these become Kind::Key.
constexpr std::string_view keyWords =
    "accum accumulate active-window add alias all alter ambig ambiguous analyze analyze-resume "
    "analyze-suspend and any apply as asc ascending assign at attr-space authorization auto-return avail "
    "available background before-hide begins bell between bin blank break btos by byte call can-do can-find "
    "case case-sensitive center centered check chr clear clipboard col colon color column column-label "
    "columns compiler control count-of cpstream create ctos current current-changed current-lang "
    "current-language current-window cursor database dataservers dbcodepage dbcollation dbname dbparam "
    "dbrestrictions dbtaskid dbtype dbversion dde deblank debug-list debugger decimals declare def default "
    "default-noxlate default-window define delete delimiter desc descending dict dictionary disable "
    "disconnect disp display distinct do dos down drop each editing else elseif enable encode end endif "
    "entry error-status escape etime except exclusive exclusive-lock exists export false fetch field fields "
    "file-info file-information fill find find-case-sensitive find-global find-next-occurrence "
    "find-prev-occurrence find-select find-wrap-around first first-of focus font font-based-grid for form "
    "format frame frame-col frame-db frame-down frame-field frame-file frame-index frame-line frame-name "
    "frame-row frame-val frame-value from from-chars from-pixels gateways get-byte get-codepages "
    "get-collations get-key-value getbyte glob global global-define go-on go-pending grant graphic-edge "
    "group having header help hide if import in index indicator input input-output insert into is "
    "is-attr-space join kblabel key-code key-function key-label keycode keyfunction keylabel keys keyword "
    "label last last-event last-key last-of lastkey ldbname leave library like line-count line-counter "
    "line-number listing locked long lookup machine-class map member memptr message message-lines mouse mpe "
    "new next next-prompt no no-attr-space no-error no-fill no-help no-hide no-label no-labels no-lock "
    "no-map no-message no-pause no-prefetch no-undo no-validate no-wait not null num-aliases num-dbs "
    "num-entries of off old on open opsys option or os-append os-command os-copy os-create-dir os-delete "
    "os-dir os-rename os2 os400 otherwise output overlay page page-bottom page-num page-number page-top "
    "param parameter pause pdbname persistent pixels preprocess privileges proc-handle proc-status process "
    "program-name progress prompt prompt-for promsgs propath proversion put put-byte put-key-value putbyte "
    "query query-tuning quit r-index rcode-information readkey recid record-length rectangle release repeat "
    "reposition retain retry return revert revoke run save schema scop scoped scoped-define screen screen-io "
    "screen-lines scroll sdbname search seek select self sequence session set setuserid share share-lock "
    "shared short show-stats skip some space status stream stream-io string-xref system-dialog table term "
    "terminal text text-cursor text-height text-seg-growth then this-procedure time title to top-only trans "
    "transaction trigger triggers trim true undefine underline undo unformatted union unique unix "
    "unless-hidden unsigned-short up update use-index use-revvideo use-underline user userid using v6frame "
    "value values view view-as vms wait-for web-context when where while window window-maximized "
    "window-minimized window-normal with work-table workfile write xcode xref yes _actailog _actbilog "
    "_actbuffer _actindex _actiofile _actiotype _actlock _actother _actpws _actrecord _actserver _actspace "
    "_actsummary _block _buffstatus _cbit _checkpoint _connect _control _db _dbstatus _dcm _field "
    "_field-trig _file _file-trig _filelist _index _index-field _license _list _lock _lockreq _logging "
    "_memory _msg _mstrblk _pcontrol _segments _sequence _serial-num _servers _startup _trace _trans _user "
    "_userio _userlock _view _view-col _view-ref";

// These words become Kind::NonReservedKey.
constexpr std::string_view nonReservedWords =
    "abs absolute accelerator across add-events-procedure add-first add-last advise alert-box "
    "allow-replication ansi-only anywhere append appl-alert appl-alert-boxes application as-cursor "
    "ask-overwrite attachment auto-endkey auto-end-key auto-go auto-indent auto-resize auto-zap "
    "available-formats average avg backwards base-key batch batch-mode bgc bgcolor binary bind-where "
    "block-iteration-display border-bottom border-bottom-chars border-bottom-pixels border-left "
    "border-left-chars border-left-pixels border-right border-right-chars border-right-pixels border-top "
    "border-top-chars border-top-pixels both bottom box box-select box-selectable browse browse-header "
    "btn-down-arrow btn-left-arrow btn-right-arrow btn-up-arrow buffer buffer-chars buffer-compare "
    "buffer-copy buffer-lines button buttons cache cache-size cancel-break cancel-button can-query can-set "
    "caps cdecl character_length charset checked clear-select clear-selection code codepage codepage-convert "
    "col-of colon-align colon-aligned color-table column-bgcolor column-dcolor column-fgcolor column-font "
    "column-label-bgcolor column-label-dcolor column-label-fgcolor column-label-font column-of "
    "column-scrolling com1 com2 com3 com4 com5 com6 com7 com8 com9 combo-box command complete com-self con "
    "connect connected constrained contains contents context context-popup control-container convert "
    "convert-3d-colors convert-to-offset count cpcase cpcoll cpinternal cplog cpprint cprcodein cprcodeout "
    "cpterm crc-value create-control create-result-list-entry create-test-file current_date current-column "
    "current-iteration current-result-row current-row-modified current-value cursor-char cursor-line "
    "cursor-offset data-entry-return data-type date-format day db-references dcolor dde-error dde-id "
    "dde-item dde-name dde-topic debug default-button default-extension defined delete-current-row "
    "delete-selected-row delete-selected-rows deselect-focused-row deselect-rows deselect-selected-row "
    "design-mode dialog-box dialog-help dir disabled display-message display-type drag-enabled drop-down "
    "drop-down-list dump dynamic echo edge edge-chars edge-pixels edit-can-undo editor edit-undo empty "
    "end-key entered eq error error-col error-column error-row events event-type exp expand extended extent "
    "external extract fetch-selected-row fgc fgcolor file filename file-name file-offset file-type filled "
    "fill-in filters first-child first-column first-proc first-procedure first-server first-tab-item "
    "fixed-only focused-row font-table force-file foreground forwards frame-spacing frame-x frame-y "
    "frequency from-current full-height full-height-chars full-height-pixels full-pathname full-width "
    "full-width-chars full-width-pixels function ge get-blue get-blue-value get-char-property get-double "
    "get-dynamic get-file get-float get-green get-green-value get-iteration get-license get-long get-message "
    "get-number get-pointer-value get-red get-red-value get-repositioned-row get-selected "
    "get-selected-widget get-short get-signature get-size get-string get-tab-item get-text-height "
    "get-text-height-chars get-text-height-pixels get-text-width get-text-width-chars get-text-width-pixels "
    "get-unsigned-short grayed grid-factor-h grid-factor-horizontal grid-factor-v grid-factor-vertical "
    "grid-set grid-snap grid-unit-height grid-unit-height-chars grid-unit-height-pixels grid-unit-width "
    "grid-unit-width-chars grid-unit-width-pixels grid-visible gt height height-chars height-pixels "
    "help-context hidden horizontal hwnd image image-down image-insensitive image-size image-size-chars "
    "image-size-pixels image-up immediate-display indexed-reposition index-hint info information init "
    "initial initial-dir initial-filter initiate inner inner-chars inner-lines insert-backtab insert-file "
    "insert-row insert-string insert-tab internal-entries is-lead-byte is-row-selected is-selected item "
    "items-per-row join-by-sqldb keep-frame-z-order keep-messages keep-tab-order key keyword-all label-bgc "
    "label-bgcolor label-dc label-dcolor label-fgc label-fgcolor label-font label-pfc label-pfcolor labels "
    "languages large large-to-small last-child last-proc last-procedure last-server last-tab-item lc le "
    "leading left-aligned left-trim length line list-events list-items list-query-attrs list-set-attrs "
    "list-widgets load load-control loadcontrols load-icon load-image load-image-down load-image-insensitive "
    "load-image-up load-mouse-pointer load-small-icon log-id lookahead lower lpt0 lpt1 lpt2 lpt3 lpt4 lpt5 "
    "lpt6 lpt7 lpt8 lpt9 lt manual-highlight margin-extra margin-height margin-height-chars "
    "margin-height-pixels margin-width margin-width-chars margin-width-pixels matches max max-chars "
    "max-data-guess max-height max-height-chars max-height-pixels maximize maximum max-rows max-size "
    "max-value max-width max-width-chars max-width-pixels memory menu menubar menu-bar menu-item menu-key "
    "menu-mouse message-area message-area-font message-line min min-height min-height-chars "
    "min-height-pixels minimum min-size min-value min-width min-width-chars min-width-pixels mod modified "
    "modulo month mouse-pointer movable move-after move-after-tab-item move-before move-before-tab-item "
    "move-column move-to-bottom move-to-eof move-to-top multiple multiple-key multitasking-interval "
    "must-exist name native ne new-row next-column next-sibling next-tab-item next-value no-apply no-assign "
    "no-bind-where no-box no-column-scrolling no-convert no-current-value no-debug no-drag no-echo no-focus "
    "no-index-hint no-join-by-sqldb no-lookahead no-return-value no-row-markers no-scrolling "
    "no-separate-connection no-separators no-underline no-word-wrap num-buttons num-columns num-copies "
    "numeric numeric-format num-formats num-items num-iterations num-lines num-locked-columns num-messages "
    "num-results num-selected num-selected-rows num-selected-widgets num-tabs num-to-retain octet_length ok "
    "ok-cancel on-frame on-frame-border ordinal orientation os-drives os-error os-getenv outer outer-join "
    "override owner paged page-size page-width parent partial-key pascal pathname pfc pfcolor pinnable "
    "pixels-per-col pixels-per-column pixels-per-row popup-menu popup-only position precision preselect prev "
    "prev-column prev-sibling prev-tab-item primary printer-control-handle printer-name printer-port "
    "printer-setup private-data prn procedure progress-source proxy put-double put-float put-long put-short "
    "put-string put-unsigned-short query-off-end question radio-buttons radio-set random raw-transfer "
    "read-file read-only real recursive refresh refreshable remote remove-events-list replace "
    "replace-selection-text replication-create replication-delete replication-write request resizable resize "
    "retry-cancel return-inserted returns return-to-start-dir return-value right-aligned right-trim round "
    "row row-markers row-of rule rule-row rule-y save-file screen-value scrollable scrollbar-h "
    "scrollbar-horizontal scroll-bars scrollbar-v scrollbar-vertical scroll-delta scrolled-row-pos "
    "scrolled-row-position scroll-horiz-value scrolling scroll-offset scroll-to-current-row scroll-to-item "
    "scroll-to-selected-row scroll-vert-value se-check-pools section se-enable-off se-enable-on selectable "
    "selected selected-items select-focused-row selection-end selection-list selection-start selection-text "
    "select-next-row select-prev-row select-repositioned-row select-row send sensitive se-num-pools "
    "separate-connection separators server set-blue set-blue-value set-break set-cell-focus set-contents "
    "set-dynamic set-green set-green-value set-leakpoint set-pointer-value set-property set-red "
    "set-red-value set-repositioned-row set-selection set-size set-wait-state se-use-message "
    "side-label-handle side-labels silent simple single size size-chars size-pixels slider smallint sort "
    "source sql sqrt start status-area status-area-font status-bar stdcall stenciled stopped "
    "stored-procedure string sub-average sub-count sub-max sub-maximum sub-menu sub-menu-help sub-min "
    "sub-minimum substitute substr substring sub-total subtype sum suppress-warnings system-alert-boxes "
    "system-help tab-position target temp-dir temp-directory temp-table terminate text-selected three-d "
    "through thru tic-marks time-source title-bgc title-bgcolor title-dc title-dcolor title-fgc "
    "title-fgcolor title-font today toggle-box tool-bar tooltip tooltips top topic to-rowid total trailing "
    "trunc truncate type unbuffered unique-id unload upper use use-dict-exps use-filename use-text v6display "
    "validate validate-condition validate-message valid-event valid-handle var variable vertical "
    "virtual-height virtual-height-chars virtual-height-pixels virtual-width virtual-width-chars "
    "virtual-width-pixels visible wait warning weekday widget-enter widget-leave widget-pool width "
    "width-chars width-pixels window-name window-state window-system word-wrap x x-of y year year-offset "
    "yes-no yes-no-cancel y-of";

// These words become Kind::Event.
constexpr std::string_view eventWords =
    "abort any-key any-printable append-line backspace back-tab block blue bottom-column break-line bs "
    "cancel cancel-move cancel-pick cancel-resize choices choose close compile container-event copy cr "
    "ctrl-alt-del ctrl-break ctrl-g ctrl-j ctrl-l cursor-down cursor-left cursor-right cursor-up cut "
    "data-refresh-line data-refresh-page dde-notify default-action default-pop-up del del-char delete-char "
    "delete-character delete-column delete-end-line delete-field delete-line delete-word del-line deselect "
    "deselect-extend deselection deselection-extend dismiss-menu dos-end down-arrow editor-backtab "
    "editor-tab empty-selection end-box-selection end-error endkey end-move end-resize end-search enter "
    "enter-menubar erase esc execute exit ff find-next find-previous focus-in formfeed forward get go goto "
    "help-key home horiz-end horiz-home horiz-scroll-drag ins ins-char insert-column insert-field "
    "insert-field-data insert-field-label insert-here insert-mode ins-line iteration-changed left left-arrow "
    "left-end left-mouse-click left-mouse-dblclick left-mouse-down left-mouse-up lf line-del line-down "
    "line-erase linefeed line-ins line-left line-right line-up main-menu menu-drop middle-mouse-click "
    "middle-mouse-dblclick middle-mouse-down middle-mouse-up mouse-extend-click mouse-extend-dblclick "
    "mouse-extend-down mouse-extend-drag mouse-extend-up mouse-menu-click mouse-menu-dblclick "
    "mouse-menu-down mouse-menu-drag mouse-menu-up mouse-move mouse-move-click mouse-move-dblclick "
    "mouse-move-down mouse-move-drag mouse-move-up mouse-select-click mouse-select-dblclick "
    "mouse-select-down mouse-select-drag mouse-select-up move new-line next-error next-frame next-page "
    "next-scrn next-word object off-end off-home open-line-above options out-of-data page-down page-erase "
    "page-left page-right page-right-text page-up parent-window-close paste pgdn pgup pick pick-area "
    "pick-both popup-menu-key prev-frame prev-page prev-scrn prev-word recall red remove reports reset "
    "resume-display right right-arrow right-end right-mouse-click right-mouse-dblclick right-mouse-down "
    "right-mouse-up row-display row-entry row-leave save-as scrollbar-drag scroll-left scroll-mode "
    "scroll-notify scroll-right select-extend selection selection-extend settings shift-tab "
    "start-box-selection start-extend-box-selection start-move start-resize start-search stop stop-display "
    "tab top-column u1 u10 u2 u3 u4 u5 u6 u7 u8 u9 unix-end up-arrow value-changed white window-close "
    "window-resized window-restored";

// These words become Kind::DataType.
constexpr std::string_view dataTypeWords =
    "char character com-handle date dec decimal double float handle int integer log logical raw rowid widget "
    "widget-handle";

// Letters 1-26 without regard to case, digits 27-36, "_" 37, "-" 38.
unsigned Value(unsigned char c) {
    // Upper and lower case map to the same value, which makes both Hash and SameByValue ignore
    // case: "A" and "a" are both 1, and "Z" is 26.
    if (c >= 'A' && c <= 'Z') return c - 'A' + 1u;
    if (c >= 'a' && c <= 'z') return c - 'a' + 1u;
    if (c >= '0' && c <= '9') return c - '0' + 27u;
    if (c == '_') return 37;
    if (c == '-') return 38;
    // Bytes outside identChars count as 0.
    return 0;
}

unsigned Hash(std::string_view word) {
    unsigned h = 0;
    // For "as": 0 * 3 + 1 = 1, then 1 * 3 + 19 = 22, and "AS" also gives 22.
    for (unsigned char c : word) h = h * 3u + Value(c);
    // Keeps the low ten bits, a bucket from 0 to 1023. Unsigned wraparound in the loop leaves
    // those bits the same as exact arithmetic would, so long words still hash the same way every
    // time.
    return h & 1023u;
}

// Compares a with b byte by byte through Value, so "DEFINE" equals "define". No lengths are
// checked and b is read at every index of a, so b must have at least a.size() bytes.
bool SameByValue(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Value(static_cast<unsigned char>(a[i])) != Value(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

const HashEntryList& Keywords() {
    // An immediately invoked lambda builds the list once, on first use, and every instance shares
    // it.
    static const HashEntryList list = [] {
        HashEntryList l;
        auto fill = [&l](std::string_view text, Kind kind) {
            // Each word is stored under its own hash together with its kind's int value.
            ForEachKeyword(text, identChars, [&](std::string_view w) { l.Add(Hash(w), w, static_cast<int>(kind)); });
        };
        // The lists are added in this order: reserved, non-reserved, event, data type.
        fill(keyWords, Kind::Key);
        fill(nonReservedWords, Kind::NonReservedKey);
        fill(eventWords, Kind::Event);
        fill(dataTypeWords, Kind::DataType);
        return l;
    }();
    return list;
}

// Only these three ranges nest, so only they keep a depth beside the range.
bool HasDepth(Range range) {
    return range == Range::Include || range == Range::PreprocessorBlock || range == Range::Comment;
}

}  // namespace

// Looks the word up by its hash and by byte value, so case is ignored; Identifier is passed as the
// kind to return for a word in none of the lists.
ProgressHighlighter::Kind ProgressHighlighter::WordKind(std::string_view word) {
    return static_cast<Kind>(Keywords().Lookup(Hash(word), word, static_cast<int>(Kind::Identifier), SameByValue));
}

const ProcTable& ProgressHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<ProgressHighlighter>({
        {"\n\r", &ProgressHighlighter::UnknownProc},
        {"\"'", &ProgressHighlighter::StringProc},
        {"&", &ProgressHighlighter::AmpersandProc},
        {"()*+-.:<=>@[]^", &ProgressHighlighter::SymbolProc},
        {"/", &ProgressHighlighter::SlashProc},
        {bytes::digits, &ProgressHighlighter::NumberProc},
        {bytes::letters + "_", &ProgressHighlighter::IdentProc},
        {"{", &ProgressHighlighter::BraceProc},
    });
    return table;
}

ProgressHighlighter::ProgressHighlighter() : FamilyBScanner(FamilyBMember::Progress, progressKindNames) {
    CommentAttri = AddAttribute("Comment", clRed);
    EventAttri = AddAttribute("Event", clOlive);
    IdentifierAttri = AddAttribute("Identifier", clNavy);
    IncludeAttri = AddAttribute("Include", clPurple);
    KeyAttri = AddAttribute("Reserved word", clMaroon);
    NonReservedKeyAttri = AddAttribute("Non-reserved keyword", clTeal);
    NumberAttri = AddAttribute("Number", clMaroon);
    PreprocessorAttri = AddAttribute("Preprocessor", clPurple);
    SpaceAttri = AddAttribute("Space");
    DataTypeAttri = AddAttribute("Data type", clSilver);
    StringAttri = AddAttribute("String", clBlue);
    SymbolAttri = AddAttribute("Symbol");
    BindAttributes();
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Event), EventAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Include), IncludeAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::NonReservedKey), NonReservedKeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Preprocessor), PreprocessorAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::DataType), DataTypeAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    // Unknown tokens share the Symbol attribute and look like symbols.
    MapKind(static_cast<int>(Kind::Unknown), SymbolAttri);
    UseProcs(Procs());
    // Builds the keyword list now rather than at the first identifier.
    Keywords();
    LoadDefaultFilter();
}

CharSet ProgressHighlighter::WordChars() const { return identChars; }

// The low 8 bits hold the range. A depth is read from the value only for the nesting ranges; every
// other range is restored with depth 0.
void ProgressHighlighter::SetRangeState(RangeValue value) {
    const auto range = static_cast<Range>(value & 0xFF);
    SetDepthRange(range, HasDepth(range) ? static_cast<int>(RangeDepth(value)) : 0);
}

void ProgressHighlighter::Scan() {
    // A line that starts inside an open include, preprocessor block or comment resumes it with the
    // saved depth. A continued preprocessor line has its own handler, and in any other range the
    // first byte picks the handler.
    switch (CurrentRange()) {
        case Range::Include:
            // A construct standing on a CR, LF or 0 byte moves on over that byte's own token.
            if (!BreakProcIfAtBreak()) BraceRun(Range::Include, Kind::Include, CurrentDepth());
            break;
        case Range::PreprocessorBlock:
            if (!BreakProcIfAtBreak()) BraceRun(Range::PreprocessorBlock, Kind::Preprocessor, CurrentDepth());
            break;
        case Range::Comment:
            if (!BreakProcIfAtBreak()) CommentRun(CurrentDepth());
            break;
        case Range::PreprocessorLine: PreprocessorLineProc(); break;
        default: DispatchProc(); break;
    }
}

void ProgressHighlighter::PreprocessorLineProc() {
    if (AtEnd()) {
        // An empty line ends the continued preprocessor line; the end of a continued one keeps it.
        if (m_run == 0) SetRange(Range::Normal);
        m_tokenKind = m_eol;
        return;
    }
    // The whole line continues the preprocessor line, and continues it again if it too ends
    // with "~".
    if (m_run == 0) SetRange(LineEndsWithTilde() ? Range::PreprocessorLine : Range::Normal);
    // A break byte at the cursor goes through the normal dispatch and gets its own token.
    if (IsBreakByte(Cur())) {
        DispatchProc();
        return;
    }
    // Otherwise the rest of the line from the cursor is one Preprocessor token.
    ToLineEndToken(static_cast<int>(Kind::Preprocessor));
}

void ProgressHighlighter::IdentProc() {
    // The first byte, a letter or "_", is already in identChars, so SkipSet takes it with the rest
    // and the whole word, such as "no-undo", is classified by WordKind.
    const int start = m_run;
    SkipSet(identChars);
    SetKind(WordKind(std::string_view(m_line + start, static_cast<std::size_t>(m_run - start))));
}

void ProgressHighlighter::NumberProc() {
    // The first digit is taken before the loop and only digits follow, so "3.14" becomes "3", a
    // "." symbol and "14".
    ++m_run;
    SkipSet(digitChars);
    SetKind(Kind::Number);
}

void ProgressHighlighter::StringProc() {
    // The opening byte is passed as the closing quote, so a "\"" string and a "'" string each end
    // at their own kind of quote.
    QuotedRun(Cur(), 0);
    SetKind(Kind::String);
}

void ProgressHighlighter::AmpersandProc() {
    // The rest of the line from "&" is one Preprocessor token. When the line ends with "~", the
    // next line starts in PreprocessorLine and is taken whole as well.
    ToLineEndToken(static_cast<int>(Kind::Preprocessor));
    if (LineEndsWithTilde()) SetRange(Range::PreprocessorLine);
}

void ProgressHighlighter::SlashProc() {
    if (Peek() != '*') {
        SymbolProc();
        return;
    }
    m_run += 2;
    CommentRun(1);
}

void ProgressHighlighter::BraceProc() {
    // "{&" opens a preprocessor reference and "{" before a letter or "_" opens an include; any
    // other "{" goes to UnknownProc.
    const unsigned char next = Peek();
    if (next == '&') {
        // Depth starts at 0 because the cursor still stands on the "{", which BraceRun counts
        // itself: "{&x}" rises to 1 at "{", falls back to 0 at "}" and yields a four-byte token.
        BraceRun(Range::PreprocessorBlock, Kind::Preprocessor, 0);
    } else if (bytes::letters.find(static_cast<char>(next)) != std::string::npos || next == '_') {
        BraceRun(Range::Include, Kind::Include, 0);
    } else {
        UnknownProc();
    }
}

// Counts "{" and "}" from the cursor so nested references stay in one token: "{a {&b} c}" rises to
// 2, drops to 1 at the inner "}" and ends at the outer one. If the line ends first, the range is
// saved with the open depth, and Scan makes the next line continue until that many "}" have
// closed.
void ProgressHighlighter::BraceRun(Range range, Kind kind, int depth) {
    SetKind(kind);
    while (!AtBreak()) {
        const unsigned char c = Cur();
        ++m_run;
        if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth <= 0) {
            // A "}" that brings the count to 0 or below ends the token and returns to normal code.
            SetRange(Range::Normal);
            return;
        }
    }
    SetDepthRange(range, depth);
}

void ProgressHighlighter::CommentRun(int depth) {
    SetKind(Kind::Comment);
    while (!AtBreak()) {
        if (Cur() == '*' && Peek() == '/') {
            m_run += 2;
            if (--depth <= 0) {
                SetRange(Range::Normal);
                return;
            }
        } else if (Cur() == '/' && Peek() == '*') {
            m_run += 2;
            ++depth;
        } else {
            ++m_run;
        }
    }
    // The line ended inside the comment, so the depth is stored and the next line continues it.
    SetDepthRange(Range::Comment, depth);
}

}  // namespace morvel
