// The player's history on the page: the lines of TALMERO.HIS kept in IndexedDB one record a line
// (two tabs ending games at once both add theirs), the file put together from them before the game
// starts, the panel beside the game with each language's and mode's summary drawn as a chart, the
// result of a daily game to copy with the time to the next board, and the history's download and
// load. The summary is the game's own (talmero_history_summary), not worked out here again.
'use strict';

var TalmeroHistory = (function () {
  const DatabaseName = 'talmero-history';
  const StoreName = 'lines';
  const HistoryFile = 'TALMERO.HIS';
  const HistoryPath = '/game/' + HistoryFile;
  // What the game prints at the end of a daily game (docs/DAILY.md): the share line, then the
  // time to the next board.
  const ShareLinePattern = /^Talmero \d{4}-\d\d-\d\d (EasyVex|WordVex|BagoVex) .+: \d+ points?, /;
  const NextBoardPattern = /^The next board comes in (\d+):(\d\d):(\d\d), at midnight UTC\.$/;
  const ChartWidth = 270;
  const ChartHeight = 90;

  const history = { lines: 0, shared: '', nextBoardAt: 0, copied: 0 };
  let database = null;
  let countdown = 0;

  // ---- the lines in IndexedDB -----------------------------------------------------------------

  function OpenDatabase() {
    return new Promise((resolve) => {
      if (typeof indexedDB === 'undefined') return resolve(null);
      const request = indexedDB.open(DatabaseName, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(StoreName, { autoIncrement: true });
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(null);
    });
  }

  // Every kept line, in the order they were added.
  function KeptLines(db) {
    return new Promise((resolve) => {
      if (!db) return resolve([]);
      const request = db.transaction(StoreName, 'readonly').objectStore(StoreName).getAll();
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve([]);
    });
  }

  // Each line a record of its own, added in one transaction: nothing kept before is rewritten.
  function KeepLines(lines) {
    if (!database || lines.length === 0) return;
    const transaction = database.transaction(StoreName, 'readwrite');
    const store = transaction.objectStore(StoreName);
    for (const line of lines) store.add(line);
  }

  // Asked for as the page loads, while the game's code is still on its way.
  const keptComing = OpenDatabase().then((db) => KeptLines(db).then((lines) => [db, lines]));

  async function PrepareHistory() {
    let lines;
    [database, lines] = await keptComing;
    history.lines = lines.length;
    FS.writeFile(HistoryPath, lines.map((line) => line + '\n').join(''));
    WatchHistoryWrites();  // from here on: the lines kept already are not added again
  }

  // The game appends a whole line with one write: whatever is written to the history goes to
  // IndexedDB too, line by line (a line end that the game puts before a torn line adds nothing).
  function WatchHistoryWrites() {
    const write = FS.write;
    FS.write = function (stream, buffer, offset, length) {
      const wrote = write.apply(this, arguments);
      if (stream.node && FS.getPath(stream.node) === HistoryPath && wrote > 0) {
        const text = new TextDecoder().decode(buffer.subarray(offset, offset + wrote));
        const lines = text.split('\n').filter((line) => line !== '');
        history.lines += lines.length;
        KeepLines(lines);
        setTimeout(ShowSummaries, 0);  // once the game has its turn again
      }
      return wrote;
    };
  }

  // ---- the panel ------------------------------------------------------------------------------

  function Element(tag, text, className) {
    const element = document.createElement(tag);
    if (text !== undefined) element.textContent = text;
    if (className) element.className = className;
    return element;
  }

  function Plural(count, word) {
    return count + ' ' + word + (count === 1 ? '' : 's');
  }

  // The last scores as bars, oldest on the left, the highest labelled.
  function DrawChart(canvas, scores) {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = ChartWidth * ratio;
    canvas.height = ChartHeight * ratio;
    canvas.style.width = ChartWidth + 'px';
    canvas.style.height = ChartHeight + 'px';
    const c = canvas.getContext('2d');
    c.scale(ratio, ratio);
    c.fillStyle = '#000';
    c.fillRect(0, 0, ChartWidth, ChartHeight);
    const highest = Math.max(0, ...scores);
    const left = 36, top = 8, bottom = ChartHeight - 14;
    const step = (ChartWidth - left - 4) / Math.max(scores.length, 1);
    c.fillStyle = '#55ffff';
    scores.forEach((score, n) => {
      const height = highest > 0 ? Math.max(score > 0 ? 1 : 0, (bottom - top) * score / highest) : 0;
      c.fillRect(left + n * step + 1, bottom - height, Math.max(1, step - 2), height);
    });
    c.strokeStyle = '#aaa';
    c.beginPath();
    c.moveTo(left - 0.5, top);
    c.lineTo(left - 0.5, bottom + 0.5);
    c.lineTo(ChartWidth - 2, bottom + 0.5);
    c.stroke();
    c.fillStyle = '#ddd';
    c.font = '11px sans-serif';
    c.textAlign = 'right';
    c.fillText(String(highest), left - 4, top + 8);
    c.fillText('0', left - 4, bottom);
    c.textAlign = 'left';
    c.fillText('the last ' + Plural(scores.length, 'game') + ', oldest first', left, ChartHeight - 2);
  }

  function SummaryOfGame() {
    if (typeof _talmero_history_summary !== 'function') return null;
    try {
      return JSON.parse(UTF8ToString(_talmero_history_summary()));
    } catch (failure) {
      return null;
    }
  }

  function ShowSummaries() {
    const place = document.getElementById('history-summaries');
    const summary = SummaryOfGame();
    if (!place || !summary) return;
    place.textContent = '';
    if (summary.games === 0) place.appendChild(Element('p', 'No games yet: every game you finish is kept here.'));
    if (summary.skipped > 0) place.appendChild(Element('p', Plural(summary.skipped, 'damaged line') + ' left out.'));
    for (const s of summary.summaries) {
      const section = Element('section', undefined, 'summary');
      section.appendChild(Element('h3', s.language + ', ' + s.mode + ': ' + Plural(s.games, 'game')));
      section.appendChild(Element('p', 'best score ' + s.best + ', median ' + s.median));
      section.appendChild(Element('p', s.shareTotal > 0
        ? 'best share of a board\u2019s words: ' + Math.floor(s.shareTenths / 10) + '.' + s.shareTenths % 10 +
          ' % (' + s.shareFound + ' of ' + s.shareTotal + ')'
        : 'no board had words'));
      section.appendChild(Element('p', s.dailyGames === 0 ? 'daily games: none'
        : 'daily streak: ' + Plural(s.streak, 'day') + ' (the longest ' + Plural(s.longestStreak, 'day') +
          ', ' + Plural(s.dailyGames, 'daily game') + ')'));
      const chart = Element('canvas', undefined, 'chart');
      chart.dataset.scores = s.recent.join(',');
      section.appendChild(chart);
      DrawChart(chart, s.recent);
      place.appendChild(section);
    }
  }

  // ---- the result of a daily game ---------------------------------------------------------------

  function Clock(seconds) {
    const two = (n) => String(n).padStart(2, '0');
    return Math.floor(seconds / 3600) + ':' + two(Math.floor(seconds / 60) % 60) + ':' + two(seconds % 60);
  }

  function ShowCountdown() {
    const left = Math.max(0, Math.round((history.nextBoardAt - performance.now()) / 1000));
    document.getElementById('share-next').textContent =
      left > 0 ? 'The next board comes in ' + Clock(left) + ', at midnight UTC.' : 'The next board is there.';
    if (left === 0) clearInterval(countdown);
  }

  function ShowShare(line) {
    history.shared = line;
    document.getElementById('share-line').textContent = line;
    const share = document.getElementById('share');
    share.hidden = false;
    // Where the history goes under the game (page_layout.js), the result may lie below the
    // window's edge: it is brought into view.
    share.scrollIntoView({ block: 'nearest' });
  }

  function StartCountdown(seconds) {
    history.nextBoardAt = performance.now() + seconds * 1000;
    clearInterval(countdown);
    countdown = setInterval(ShowCountdown, 1000);
    ShowCountdown();
  }

  async function CopyShare() {
    try {
      await navigator.clipboard.writeText(history.shared);
    } catch (refused) {  // an older browser, or no permission: the selection's copy
      const field = Element('textarea');
      field.value = history.shared;
      document.body.appendChild(field);
      field.select();
      document.execCommand('copy');
      field.remove();
    }
    history.copied += 1;
    document.getElementById('share-copy').textContent = 'Copied';
    document.getElementById('screen').focus();  // the next key is the game's, which waits for one
  }

  // The game's standard output passes by: the share line and the countdown after it are taken.
  function WatchOutput() {
    const print = Module.print;
    Module.print = (line) => {
      const next = NextBoardPattern.exec(line);
      if (ShareLinePattern.test(line)) ShowShare(line);
      else if (next && history.shared) StartCountdown(3600 * +next[1] + 60 * +next[2] + +next[3]);
      print(line);
    };
  }

  // ---- the file to and from the desktop -------------------------------------------------------

  function DownloadHistory() {
    const link = Element('a');
    link.href = URL.createObjectURL(new Blob([FS.readFile(HistoryPath)], { type: 'text/plain' }));
    link.download = HistoryFile;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // A history from the desktop joins the page's: its whole lines that the page lacks are added.
  async function LoadHistory(file) {
    if (!file) return;
    const have = new Set(new TextDecoder().decode(FS.readFile(HistoryPath)).split('\n'));
    const lines = (await file.text()).split('\n').map((line) => line.replace(/\r$/, ''))
      .filter((line) => line !== '' && !have.has(line) && LineHolds(line));
    if (lines.length > 0) {
      const stream = FS.open(HistoryPath, 'a');
      const bytes = new TextEncoder().encode(lines.join('\n') + '\n');
      FS.write(stream, bytes, 0, bytes.length);
      FS.close(stream);
    }
    const note = document.getElementById('history-note');
    note.textContent = '"' + file.name + '": ' + Plural(lines.length, 'game') + ' added.';
    ShowSummaries();
  }

  function LineHolds(line) {
    const bytes = lengthBytesUTF8(line) + 1;
    const text = _malloc(bytes);
    stringToUTF8(line, text, bytes);
    const holds = _talmero_history_line_holds(text) === 1;
    _free(text);
    return holds;
  }

  function Connect() {
    document.getElementById('share-copy').addEventListener('click', CopyShare);
    document.getElementById('history-download').addEventListener('click', DownloadHistory);
    const upload = document.getElementById('history-upload');
    document.getElementById('history-load').addEventListener('click', () => upload.click());
    upload.addEventListener('change', () => LoadHistory(upload.files[0]));
  }

  // The page's files (web_glue.js) leave the history to this file: it is kept line by line.
  TalmeroPage.served[HistoryFile] = true;
  WatchOutput();
  Module.preRun.push(() => {
    addRunDependency('talmero-history');
    PrepareHistory().then(() => removeRunDependency('talmero-history'), (failure) => {
      console.warn('The page could not read the history: ' + failure);
      removeRunDependency('talmero-history');
    });
  });
  const runtimeReady = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    if (runtimeReady) runtimeReady();
    setTimeout(ShowSummaries, 0);
  };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', Connect);
  else Connect();
  return history;
})();
