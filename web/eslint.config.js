// ESLint's recommended rules for the page's scripts and their browser test.
import js from "@eslint/js";
import globals from "globals";

export default [
  js.configs.recommended,
  // A function a reader can hold in view, as the C++ code's are (.clang-tidy).
  { rules: { "max-lines-per-function": ["error", { max: 120 }] } },
  {
    files: ["page.js"],
    languageOptions: {
      sourceType: "script",
      // The core's loader (korvel.js) and the English texts (texts.js) come first.
      globals: { ...globals.browser, createKorvel: "readonly", englishTexts: "readonly",
        practiceOn: "readonly", practicePress: "readonly", showPractice: "readonly",
        openLink: "readonly", setupHandout: "readonly", askEnds: "readonly" },
    },
  },
  {
    // Practice, loaded after page.js, whose helpers it calls.
    files: ["practice.js"],
    languageOptions: {
      sourceType: "script",
      globals: { ...globals.browser, $: "readonly", session: "readonly", tr: "readonly", refresh: "readonly",
        showRejection: "readonly", moveCaretToEnd: "readonly", chosenPass: "writable" },
    },
  },
  {
    // The picture's further views and keys, over page.js's names (loaded after it).
    files: ["picture_view.js"],
    languageOptions: {
      sourceType: "script",
      globals: {
        ...globals.browser, $: "readonly", session: "readonly", showPicture: "readonly", shownSvg: "readonly",
        svgSize: "readonly", placeSvg: "readonly", pictureView: "readonly", pictureBox: "readonly",
        markPicture: "readonly", markedGroup: "writable", currentArc: "writable", showNetwork: "readonly",
        afterPicture: "readonly", afterRefresh: "readonly", afterTable: "readonly",
      },
    },
  },
  {
    // The page's links, loaded after page.js, whose functions and state it uses.
    files: ["link.js", "exercise.js"],
    languageOptions: {
      sourceType: "script",
      globals: {
        ...globals.browser, $: "readonly", session: "readonly", notice: "writable", chosenPass: "writable",
        tr: "readonly", beginCommand: "readonly", showVerdict: "readonly", showRejection: "readonly",
        mayLeave: "readonly", unsavedQuestion: "readonly", stopRun: "readonly", refresh: "readonly",
        remember: "readonly", moveCaretToEnd: "readonly", showLine: "readonly", showDialog: "readonly",
        leaveForNewNetwork: "readonly",
      },
    },
    rules: { "no-unused-vars": ["error", { varsIgnorePattern: "^openLink$" }] },
  },
  {
    // The question for a CSV list's ends, loaded after page.js.
    files: ["ends.js"],
    languageOptions: {
      sourceType: "script",
      globals: { ...globals.browser, $: "readonly", session: "readonly", showDialog: "readonly", openBytes: "readonly" },
    },
    rules: { "no-unused-vars": ["error", { varsIgnorePattern: "^askEnds$" }] },
  },
  {
    // korvel.html's loader over the core's: the files web/pack.py writes in come first.
    files: ["single.js"],
    languageOptions: { sourceType: "script", globals: { ...globals.browser, createKorvel: "writable", korvelFiles: "readonly" } },
  },
  {
    // The service worker keeps the site for offline visits.
    files: ["sw.js"],
    languageOptions: { sourceType: "script", globals: globals.serviceworker },
  },
  {
    // The handout's print, set up by page.js.
    files: ["handout.js"],
    languageOptions: { sourceType: "script", globals: globals.browser },
  },
  {
    files: ["texts.js"],
    languageOptions: { sourceType: "script", globals: globals.browser },
    // Read by page.js, which the page loads after it.
    rules: { "no-unused-vars": ["error", { varsIgnorePattern: "^englishTexts$" }] },
  },
  {
    // The test drives the page: its callbacks run in the browser.
    files: ["tests/**/*.mjs", "eslint.config.js"],
    languageOptions: {
      sourceType: "module",
      globals: { ...globals.node, ...globals.browser, session: "readonly", marked: "readonly", englishTexts: "readonly", chosenPass: "readonly" },
    },
  },
];
