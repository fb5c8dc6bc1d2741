// The page's side of the machine: options from the address, the word lists served beside the page,
// files kept in IndexedDB with the lock that tabs hold around the Hall of Fame's saves, the canvas,
// input events, the speaker through Web Audio, the end of the run.
'use strict';

var TalmeroPage = (function () {
  const GameDirectory = '/game';
  const LogDirectory = '/logs';
  const DatabaseName = 'talmero';
  const StoreName = 'files';
  const ChannelName = 'talmero-files';  // tabs of the page tell each other of a stored file
  const OpenWaitMs = 5000;       // an IndexedDB that answers no open within this is refused
  const LoadLockWaitMs = 10000;  // "Load Hall of Fame…" waits this long for a saving tab
  const KeepEveryMs = 250;       // kept files are looked at no more often than this
  const LongPressMs = 500;       // a touch held this long is the right button
  const TapSlopPx = 16;          // a touch that moves further is no long press
  const SilenceSuspendMs = 2000; // the sound device sleeps after this much silence
  const Volume = 0.12;           // a speaker, not a siren
  // Options that belong to the machine of the command line, not to a page.
  const NotPageOptions = ['headless', 'script', 'drive', 'game-dir'];

  const page = {
    events: [],
    paints: 0,
    lastPaintAt: 0,
    output: [],
    ended: null,
    served: {},  // word list name -> its manifest entry
    kept: {},    // kept file name -> the signature it was kept with
  };
  let canvas = null;
  let context = null;
  let screenWidth = 640;
  let screenHeight = 480;
  let mouse = false;
  let lastKeep = 0;
  let filesTouched = true;
  let refused = '';  // an option the page cannot take: the game does not start
  let database = null;
  let audio = null;
  let hertz = 0;
  let silenceTimer = 0;
  const query = new URLSearchParams(location.search);
  const askedScale = Number(query.get('scale') || '0') || 0;  // refused by the command line if bad
  const timeBar = !query.has('no-time-bar');

  // ---- options --------------------------------------------------------------------------------

  function CommandLine() {
    const args = [];
    query.forEach((value, name) => {
      if (NotPageOptions.includes(name)) {
        refused = 'The option "' + name + '" belongs to the desktop program, not to the page.';
      } else if (name === 'speaker-log') {
        args.push('--speaker-log=' + LogDirectory + '/speaker.log');
      } else {
        args.push(value === '' ? '--' + name : '--' + name + '=' + value);
      }
    });
    // A touch screen is no part of the game's own machine: there a finger slides to build a
    // word, unless the player says no.
    if (TouchScreen() && !query.has('swipe') && !query.has('no-swipe')) args.push('--swipe');
    return args;
  }

  function TouchScreen() {
    return navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches;
  }

  // ---- files ----------------------------------------------------------------------------------

  // The page's database, or null with the reason in storageRefused: no IndexedDB, or one that the
  // browser refuses the page (some private modes throw, others fail the open or never answer).
  let storageRefused = '';
  function OpenDatabase() {
    return new Promise((resolve) => {
      const refuse = (why) => {
        storageRefused = storageRefused || why;
        resolve(null);
      };
      // The open the page made at its start (index.html), if it could make one.
      let request = early.database || null;
      try {
        if (!request) {
          if (typeof indexedDB === 'undefined' || !indexedDB) return refuse('it has no IndexedDB');
          request = indexedDB.open(DatabaseName, 1);
          request.onupgradeneeded = () => request.result.createObjectStore(StoreName);
        }
      } catch (failure) {
        return refuse(ErrorWords(failure));
      }
      const timer = setTimeout(() => refuse('its IndexedDB does not answer'), OpenWaitMs);
      const opened = () => {
        clearTimeout(timer);
        resolve(request.result);
      };
      const failed = (event) => {
        clearTimeout(timer);
        if (event && event.preventDefault) event.preventDefault();
        refuse(ErrorWords(request.error));
      };
      if (request.readyState === 'done') return request.error ? failed() : opened();
      request.onsuccess = opened;
      request.onerror = failed;
    });
  }

  function ErrorWords(failure) {
    return (failure && (failure.message || failure.name)) || String(failure);
  }

  function KeptFiles(db) {
    return new Promise((resolve) => {
      if (!db) return resolve([]);
      try {
        const store = db.transaction(StoreName, 'readonly').objectStore(StoreName);
        const keys = store.getAllKeys();
        const values = store.getAll();
        values.onsuccess = () => resolve(keys.result.map((key, n) => ({ name: key, bytes: values.result[n] })));
        values.onerror = () => resolve([]);
      } catch (failure) {
        resolve([]);
      }
    });
  }

  function Signature(path) {
    const node = FS.lookupPath(path).node;
    return node.id + ':' + node.timestamp + ':' + (node.usedBytes || 0);
  }

  function HexBytes(hex) {
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; ++i) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
    return bytes;
  }

  // Each word list starts as its first bytes, enough for the language menu; the rest is fetched
  // when the game reads further (fillFile).
  function PlaceWordLists(manifest) {
    for (const entry of manifest) {
      const path = GameDirectory + '/' + entry.file;
      FS.writeFile(path, HexBytes(entry.head));
      FS.chmod(path, 0o444);
      FS.lookupPath(path).node.talmeroServed = entry;
      page.served[entry.file] = entry;
    }
  }

  // Whatever changes a file marks the files and asks for a look (keepFiles) a little later, when
  // the game's writes are done: the game itself never waits for it.
  let keepTimer = 0;
  function KeepSoon() {
    if (!keepTimer) keepTimer = setTimeout(() => { keepTimer = 0; page.keepFiles(); }, KeepEveryMs);
  }
  function WatchFileChanges() {
    for (const name of ['write', 'rename', 'unlink', 'truncate']) {
      const operation = FS[name];
      FS[name] = function () {
        filesTouched = true;
        KeepSoon();
        return operation.apply(this, arguments);
      };
    }
  }

  // Asked for as the page loads (by the page itself, index.html, where it can), while the game's
  // code is still on its way.
  const early = typeof TalmeroEarly !== 'undefined' ? TalmeroEarly : {};

  // The manifest of the word lists served beside the page: asked for again while the player says
  // so, for without it there is nothing to play. The page's own first answer goes first.
  async function FetchManifest() {
    let answer = early.manifest;
    for (;;) {
      let problem;
      try {
        const response = await (answer || fetch('words/index.json'));
        answer = null;
        if (response.ok) return await response.json();
        problem = ServerAnswer(response);
      } catch (failure) {
        answer = null;
        problem = 'the server could not be reached';
      }
      await AskAboutFetch('A network failure: the list of word lists (words/index.json) could not ' +
                          'be fetched: ' + problem + '.', false);
    }
  }

  const databaseComing = OpenDatabase();
  const keptComing = databaseComing.then(KeptFiles);
  // The game's code as the page compiled it while it came (a server that does not send it as
  // application/wasm leaves it to be compiled here).
  if (early.code) {
    Module.instantiateWasm = (imports, receive) => {
      early.code
        .then((code) => (code
          ? WebAssembly.instantiate(code, imports).then((instance) => [instance, code])
          : fetch('talmero.wasm').then((r) => r.arrayBuffer())
            .then((bytes) => WebAssembly.instantiate(bytes, imports))
            .then((made) => [made.instance, made.module])))
        .then(([instance, code]) => receive(instance, code),
              (failure) => page.runEnded(1, 'The game could not be loaded: ' + failure));
      return {};
    };
  }

  async function PrepareFiles() {
    WatchFileChanges();
    if (!FS.analyzePath(GameDirectory).exists) FS.mkdir(GameDirectory);
    FS.mkdir(LogDirectory);
    // The driver and font files are built into the page: never kept.
    for (const name of FS.readdir(GameDirectory)) page.served[name] = true;
    const [manifest, db, keptFiles] = await Promise.all([FetchManifest(), databaseComing, keptComing]);
    database = db;
    if (!db) Say('This browser refuses the page its storage (' + storageRefused + '): you can play, but no Hall of Fame is kept.');
    PlaceWordLists(manifest);
    for (const file of keptFiles) {
      const name = file.name;
      if (page.served[name]) continue;
      const path = GameDirectory + '/' + name;
      FS.writeFile(path, new Uint8Array(file.bytes));
      page.kept[name] = Signature(path);
    }
  }

  // The files the game wrote into its directory go into IndexedDB, each whole in one transaction:
  // the browser keeps the old contents or the new, never a part.
  page.keepFiles = function (force) {
    const now = performance.now();
    if (!database || (!force && !filesTouched)) return;
    if (!force && now - lastKeep < KeepEveryMs) return KeepSoon();
    lastKeep = now;
    filesTouched = false;
    const changed = [];
    const present = {};
    for (const name of FS.readdir(GameDirectory)) {
      const path = GameDirectory + '/' + name;
      if (name === '.' || name === '..' || page.served[name] || guarded.has(name)) continue;
      if (!FS.isFile(FS.stat(path).mode)) continue;
      const signature = Signature(path);
      present[name] = true;
      if (page.kept[name] !== signature) changed.push({ name: name, signature: signature, bytes: FS.readFile(path) });
    }
    const gone = Object.keys(page.kept).filter((name) => !present[name] && !guarded.has(name));
    if (changed.length === 0 && gone.length === 0) return;
    const transaction = database.transaction(StoreName, 'readwrite');
    const store = transaction.objectStore(StoreName);
    for (const file of changed) store.put(file.bytes, file.name);
    for (const name of gone) store.delete(name);
    transaction.oncomplete = () => {
      for (const file of changed) page.kept[file.name] = file.signature;
      for (const name of gone) delete page.kept[name];
    };
    transaction.onerror = transaction.onabort = () => {
      filesTouched = true;  // tried again a little later
      KeepSoon();
    };
  };

  function ServerAnswer(response) {
    return 'the server answered ' + response.status + (response.statusText ? ' (' + response.statusText + ')' : '');
  }

  // Brings the whole word list into its node; '' when it came, else what went wrong.
  async function FetchWordList(node, entry) {
    let bytes;
    try {
      const response = await fetch('words/' + entry.file);
      if (!response.ok) return ServerAnswer(response);
      bytes = new Uint8Array(await response.arrayBuffer());
    } catch (failure) {
      return 'the server could not be reached';
    }
    const head = HexBytes(entry.head);
    if (bytes.length !== entry.size || head.some((b, i) => bytes[i] !== b)) {
      return 'the server holds another version of it than the page knows (reloading the page helps)';
    }
    node.contents = bytes;
    node.usedBytes = bytes.length;
    node.timestamp = Date.now();
    return '';
  }

  // A word list that cannot be fetched is asked for again as often as the player says Retry; the
  // other choice gives the failure to the game, which goes back to its language menu.
  page.fillFile = async function (handle, failure, room) {
    const stream = FS.getStream(handle);
    const node = stream && stream.node;
    if (!node || !node.talmeroServed || node.talmeroWhole) return 0;
    const entry = node.talmeroServed;
    for (;;) {
      const problem = await FetchWordList(node, entry);
      if (!problem) {
        node.talmeroWhole = true;
        return 1;
      }
      const again = await AskAboutFetch('A network failure: the word list "' + entry.file +
                                        '" could not be fetched: ' + problem + '.', true);
      if (!again) {
        stringToUTF8(problem, failure, room);
        return -1;
      }
    }
  };

  // Shows the failure over the game with Retry (and, where the game can go on without the file,
  // a way back to the language menu); resolves true for Retry.
  async function AskAboutFetch(text, canChooseAnother) {
    await connected;  // the page's elements first: the game's code may come before them
    const panel = document.getElementById('fetch-failed');
    document.getElementById('fetch-text').textContent = text;
    const other = document.getElementById('fetch-other');
    other.hidden = !canChooseAnother;
    panel.hidden = false;
    const retry = document.getElementById('fetch-retry');
    retry.focus();
    return new Promise((resolve) => {
      const choose = (again) => () => {
        retry.onclick = other.onclick = null;
        panel.hidden = true;
        if (canvas) canvas.focus();
        resolve(again);
      };
      retry.onclick = choose(true);
      other.onclick = choose(false);
    });
  }

  // ---- the lock around the Hall of Fame's saves -----------------------------------------------
  // A save of the game holds the browser's lock (the Web Locks API, shared by every tab of the
  // page), reads the table afresh from IndexedDB, puts its entry in, and stores the new table in
  // one transaction before it gives the lock back; then the other tabs are told. Files saved
  // under the lock are stored only so, never by keepFiles, which holds no lock.
  const channel = typeof BroadcastChannel === 'undefined' ? null : new BroadcastChannel(ChannelName);
  const guarded = new Set();
  const lock = { release: null, file: '', stale: false };

  // Waits up to waitMs for the browser's lock of that name; resolves to its release, or null.
  function RequestLock(name, waitMs) {
    if (!navigator.locks) return Promise.resolve(null);
    return new Promise((resolve) => {
      const controller = new AbortController();
      const timer = setTimeout(() => controller.abort(), waitMs);
      navigator.locks.request('talmero:' + name, { signal: controller.signal }, () => {
        clearTimeout(timer);
        return new Promise((release) => resolve(release));
      }).catch(() => {
        clearTimeout(timer);
        resolve(null);
      });
    });
  }

  function StoredFile(name) {
    return new Promise((resolve, reject) => {
      const request = database.transaction(StoreName, 'readonly').objectStore(StoreName).get(name);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  // The file as IndexedDB holds it now, into the page's file system.
  async function RefreshFile(name) {
    if (!database) return;
    const bytes = await StoredFile(name);
    if (!bytes) return;
    const path = GameDirectory + '/' + name;
    FS.writeFile(path, new Uint8Array(bytes));
    page.kept[name] = Signature(path);
  }

  // Bytes stored whole in one transaction: IndexedDB keeps the old ones or these.
  function StoreBytes(name, bytes) {
    return new Promise((resolve, reject) => {
      let transaction;
      try {
        transaction = database.transaction(StoreName, 'readwrite');
        transaction.objectStore(StoreName).put(bytes, name);
      } catch (failure) {
        return reject(failure);
      }
      transaction.oncomplete = () => resolve();
      transaction.onabort = transaction.onerror = () =>
        reject(transaction.error || new DOMException('the transaction was aborted', 'AbortError'));
    });
  }

  async function StoreFile(name) {
    const path = GameDirectory + '/' + name;
    if (!FS.analyzePath(path).exists) return;
    const signature = Signature(path);
    if (page.kept[name] === signature) return;
    await StoreBytes(name, FS.readFile(path));
    page.kept[name] = signature;
  }

  function StorageWords(failure) {
    if (failure && failure.name === 'QuotaExceededError') return "the browser's storage for this page is full";
    return 'the browser did not store it (' + ErrorWords(failure) + ')';
  }

  function Seconds(milliseconds) {
    const seconds = Math.ceil(milliseconds / 1000);
    return seconds + (seconds === 1 ? ' second' : ' seconds');
  }

  page.holdLock = async function (name, file, waitMs, failure, room) {
    guarded.add(file);
    lock.file = file;
    lock.release = await RequestLock(name, waitMs);
    try {
      await RefreshFile(file);  // also without the lock: as fresh as it can be
      lock.stale = false;
    } catch (problem) {
      lock.stale = true;  // the game would put its entry into an old table: it is not stored
    }
    if (lock.release) return 0;
    const why = navigator.locks ? 'another tab held it for ' + Seconds(waitMs) : 'this browser has no Web Locks';
    stringToUTF8(why, failure, room);
    return navigator.locks ? 33 : 5;
  };

  page.releaseLock = async function (keep, failure, room) {
    let status = 0;
    const file = lock.file;
    if (keep && database) {
      try {
        if (lock.stale) throw new Error('the stored Hall of Fame could not be read first');
        await StoreFile(file);
        if (channel) channel.postMessage({ stored: file });
      } catch (problem) {
        status = problem && problem.name === 'QuotaExceededError' ? 101 : 5;
        const words = problem instanceof DOMException ? StorageWords(problem) : ErrorWords(problem);
        stringToUTF8(words, failure, room);
        Say('"' + file + '" could not be stored: ' + words + '.');
      }
    }
    if (lock.release) lock.release();
    lock.release = null;
    lock.file = '';
    return status;
  };

  // Another tab stored a file: this tab's copy follows, unless its own save holds the lock.
  if (channel) {
    channel.onmessage = (event) => {
      const name = event.data && event.data.stored;
      if (name && name !== lock.file && database) RefreshFile(name).catch(() => {});
    };
  }

  // The Hall of Fame file moves between the page and the desktop game through these buttons.
  const HallFile = 'TALMERO.HSC';
  const HallLockName = 'TALMERO.LCK';  // the game's name for the lock around its saves
  const HallFileBytes = 21600;
  guarded.add(HallFile);

  async function DownloadHallFile() {
    let bytes;
    try {
      bytes = database ? await StoredFile(HallFile) : null;
      if (!bytes) bytes = FS.readFile(GameDirectory + '/' + HallFile);
    } catch (missing) {
      return Say('There is no Hall of Fame yet.');
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = HallFile;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  async function LoadHallFile(file) {
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (bytes.length !== HallFileBytes) {
      return Say('"' + file.name + '" is no Hall of Fame file: it has ' + bytes.length +
                 ' bytes, not ' + HallFileBytes + '.');
    }
    if (!database) return Say('This browser keeps no files for the page.');
    // Under the lock, so that no tab's save in progress stores its table over the loaded one; the
    // other tabs' next saves start from the loaded table.
    const release = await RequestLock(HallLockName, LoadLockWaitMs);
    try {
      await StoreBytes(HallFile, bytes);
      if (channel) channel.postMessage({ stored: HallFile });
    } catch (problem) {
      return Say('"' + file.name + '" could not be stored: ' + StorageWords(problem) + '.');
    } finally {
      if (release) release();
    }
    location.reload();  // the game reads the file at its start
  }

  // ---- the run --------------------------------------------------------------------------------

  function Say(text) {
    const note = document.getElementById('note');
    if (note) note.textContent = text;
  }

  // The game's wait: it ends when an event comes, or when a tick raised what the game waits for.
  let sleeper = null;
  function WakeGame() {
    if (!sleeper) return;
    const wakeUp = sleeper;
    sleeper = null;
    wakeUp();
  }
  page.sleep = function (wakeUp) {
    sleeper = wakeUp;
  };

  // The machine's timer: at each tick's deadline the game's tick runs (talmero_tick), asleep or
  // not; the game itself wakes only when the tick asks for it.
  let tickTimer = 0;
  let wakeWanted = false;
  function OnTick() {
    tickTimer = 0;
    const next = Module._talmero_tick();
    if (wakeWanted) {
      wakeWanted = false;
      WakeGame();
    }
    if (next >= 0 && !tickTimer) tickTimer = setTimeout(OnTick, DelayTo(next));
  }
  // The browser cuts a timeout's delay down to whole milliseconds: cut down, the timer would come
  // just before the deadline, find no tick due and have to come again at once.
  function DelayTo(deadline) {
    return Math.max(0, Math.ceil(deadline - performance.now()));
  }
  page.startTicks = function (firstDeadline) {
    clearTimeout(tickTimer);
    tickTimer = setTimeout(OnTick, DelayTo(firstDeadline));
  };
  page.stopTicks = function () {
    clearTimeout(tickTimer);
    tickTimer = 0;
  };
  page.wakeWanted = function () {
    wakeWanted = true;
  };

  function Push(event) {
    page.events.push(event);
    WakeGame();
  }

  page.takeEvent = function (fields, text, room) {
    const event = page.events.shift();
    if (!event) return 0;
    if (event.kind === 1) {
      HEAP32[fields >> 2] = event.modifiers;
      stringToUTF8(event.key + '\t' + event.code, text, room);
    } else if (event.kind === 2) {
      HEAP32[fields >> 2] = event.x;
      HEAP32[(fields >> 2) + 1] = event.y;
    } else {
      HEAP32[fields >> 2] = event.buttons;
    }
    return event.kind;
  };

  const EndingWords = {
    0: 'Thanks for playing.',
    203: 'The game ran out of memory.',
    255: 'The game was stopped with Ctrl+Break.',
  };

  page.runEnded = function (exitCode, message) {
    page.ended = { exitCode: exitCode, message: message };
    page.keepFiles(true);
    Tone(0);
    const lines = page.output.slice();
    if (message) lines.push(message);
    if (lines.length === 0) lines.push(EndingWords[exitCode] || 'The game stopped (exit code ' + exitCode + ').');
    document.getElementById('ended-text').textContent = lines.join('\n');
    document.getElementById('ended').hidden = false;
    document.getElementById('again').focus();
  };

  page.mousePresent = function (present) {
    mouse = present !== 0;
  };

  // ---- the screen -----------------------------------------------------------------------------

  // The picture as large as the page lets it be (page_layout.js); an asked-for scale that does not
  // fit is said once.
  let scaleRefusalSaid = false;
  function Layout() {
    if (!canvas) return;
    const fit = TalmeroLayout.place(canvas, screenWidth, screenHeight, askedScale);
    if (fit.refused && !scaleRefusalSaid) {
      scaleRefusalSaid = true;
      Say(fit.refused);
    }
  }

  page.screenSize = function (width, height) {
    screenWidth = width;
    screenHeight = height;
    canvas.width = width;
    canvas.height = height;
    context = canvas.getContext('2d', { alpha: false });
    Layout();
  };

  page.paint = function (rgba, width, top, rows) {
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * rows * 4);
    context.putImageData(new ImageData(pixels, width, rows), 0, top);
    page.paints += 1;
    page.lastPaintAt = performance.now();
    if (page.paints === 1) {
      page.firstPaintAt = page.lastPaintAt;
      requestAnimationFrame(() => { page.firstFrameAt = performance.now(); });
    }
  };

  page.timeLeft = TalmeroLayout.showTime;
  page.describe = TalmeroReader.say;

  // ---- the speaker ----------------------------------------------------------------------------

  function StartAudio() {
    if (audio || typeof AudioContext === 'undefined') return;
    const ctx = new AudioContext();
    const oscillator = ctx.createOscillator();
    const gain = ctx.createGain();
    oscillator.type = 'square';
    gain.gain.value = 0;
    oscillator.connect(gain).connect(ctx.destination);
    oscillator.start();
    audio = { ctx: ctx, oscillator: oscillator, gain: gain };
    Tone(hertz);
  }

  function Tone(newHertz) {
    hertz = newHertz;
    if (!audio) return;
    const now = audio.ctx.currentTime;
    clearTimeout(silenceTimer);
    if (hertz > 0) {
      if (audio.ctx.state !== 'running') audio.ctx.resume();
      audio.oscillator.frequency.setValueAtTime(hertz, now);
      audio.gain.gain.setValueAtTime(Volume, now);
    } else {
      audio.gain.gain.setValueAtTime(0, now);
      silenceTimer = setTimeout(() => audio.ctx.suspend(), SilenceSuspendMs);
    }
  }
  page.tone = Tone;

  // ---- input ----------------------------------------------------------------------------------

  // The sound device starts after the frame that answers the first key or touch: starting it takes
  // the page tens of milliseconds, which that key must not wait for. The gesture lets it sound.
  let audioAsked = false;
  function FirstGesture() {
    if (!audioAsked) {
      audioAsked = true;
      requestAnimationFrame(() => setTimeout(StartAudio, 0));
    }
    if (query.has('fullscreen') && !document.fullscreenElement) ToggleFullScreen();
  }

  function ToggleFullScreen() {
    const stage = canvas.parentElement;
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
  }

  function Modifiers(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
           (event.getModifierState && event.getModifierState('AltGraph') ? 8 : 0) |
           (event.metaKey ? 16 : 0);
  }

  // Keys the browser keeps: reload, full screen, its tools, and the system's combinations.
  function BrowserKeeps(event) {
    if (event.metaKey || ['F5', 'F11', 'F12'].includes(event.key)) return true;
    return event.ctrlKey && !event.altKey && 'rltwnq'.includes(event.key.toLowerCase()) &&
           event.key.length === 1;
  }

  function OnKeyDown(event) {
    if (page.ended) return;
    const target = event.target;
    if (target && target.id !== 'typing' && (target.tagName === 'BUTTON' || target.tagName === 'INPUT')) return;
    FirstGesture();
    if (event.altKey && event.key === 'Enter') {
      event.preventDefault();
      return ToggleFullScreen();
    }
    if (BrowserKeeps(event) || event.key === 'Unidentified' || event.isComposing) return;
    event.preventDefault();
    Push({ kind: 1, key: event.key, code: event.code, modifiers: Modifiers(event) });
  }

  // A phone's on-screen keyboard types into the hidden field: its characters come as keys.
  function OnTyped(event) {
    const field = event.target;
    if (event.inputType === 'deleteContentBackward') {
      Push({ kind: 1, key: 'Backspace', code: 'Backspace', modifiers: 0 });
    } else if (event.data) {
      for (const character of event.data) Push({ kind: 1, key: character, code: '', modifiers: 0 });
    }
    field.value = '';
  }

  function ScreenPoint(event) {
    const box = canvas.getBoundingClientRect();
    return {
      x: Math.floor((event.clientX - box.left) * screenWidth / box.width),
      y: Math.floor((event.clientY - box.top) * screenHeight / box.height),
    };
  }

  function PointTo(event) {
    const at = ScreenPoint(event);
    Push({ kind: 2, x: at.x, y: at.y });
  }

  function Buttons(buttons) {
    Push({ kind: 3, buttons: buttons });
  }

  // A tap is a left click where it lifts; a finger that slides further presses the left button
  // where it landed and the pointer follows it, so that a word is built by sliding over the
  // letters and goes in when the finger lifts; a long press or a two-finger tap is the right
  // button.
  const touch = {
    fingers: new Map(), longPress: 0, right: false, two: false, sliding: false,
    startX: 0, startY: 0,
  };

  function TouchDown(event) {
    touch.fingers.set(event.pointerId, true);
    if (touch.fingers.size > 1) {
      touch.two = true;
      clearTimeout(touch.longPress);
      return;
    }
    touch.right = false;
    touch.two = false;
    touch.sliding = false;
    touch.startX = event.clientX;
    touch.startY = event.clientY;
    PointTo(event);
    touch.longPress = setTimeout(() => {
      touch.right = true;
      Buttons(2);
    }, LongPressMs);
  }

  function TouchMove(event) {
    if (touch.fingers.size !== 1) return;
    if (!touch.sliding && !touch.right) {
      // Until it slides, the pointer stays where the finger landed: the press goes there.
      const moved = Math.hypot(event.clientX - touch.startX, event.clientY - touch.startY);
      if (moved <= TapSlopPx) return;
      clearTimeout(touch.longPress);
      touch.sliding = true;
      Buttons(1);
    }
    PointTo(event);
  }

  function TouchUp(event) {
    if (!touch.fingers.delete(event.pointerId) || touch.fingers.size > 0) return;
    clearTimeout(touch.longPress);
    if (touch.sliding) {
      PointTo(event);
      Buttons(0);
    } else if (touch.right) {
      Buttons(0);
    } else {
      if (!touch.two) PointTo(event);
      Buttons(touch.two ? 2 : 1);
      Buttons(0);
    }
  }

  function OnPointer(event) {
    if (page.ended) return;
    if (event.type === 'pointerdown') {
      event.preventDefault();
      FirstGesture();
      canvas.setPointerCapture(event.pointerId);
      if (event.pointerType === 'touch') document.body.classList.add('touch');
    }
    if (!mouse) return;
    if (event.pointerType === 'touch' || event.pointerType === 'pen') {
      if (event.type === 'pointerdown') TouchDown(event);
      else if (event.type === 'pointermove') TouchMove(event);
      else TouchUp(event);
      return;
    }
    PointTo(event);
    if (event.type !== 'pointermove') Buttons(event.buttons & 7);
  }

  function KeyButton(id, key) {
    document.getElementById(id).addEventListener('click', () => {
      FirstGesture();
      Push({ kind: 1, key: key, code: key, modifiers: 0 });
    });
  }

  function Connect() {
    canvas = document.getElementById('screen');
    // Touch screens get buttons for the keys the game reads; a first touch shows them too.
    if (TouchScreen()) {
      document.body.classList.add('touch');
    }
    for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
      canvas.addEventListener(type, OnPointer);
    }
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    window.addEventListener('blur', () => {
      if (mouse) Buttons(0);
    });
    document.addEventListener('keydown', OnKeyDown);
    const typing = document.getElementById('typing');
    typing.addEventListener('input', OnTyped);
    document.getElementById('keyboard').addEventListener('click', () => typing.focus());
    KeyButton('key-enter', 'Enter');
    KeyButton('key-esc', 'Escape');
    KeyButton('key-back', 'Backspace');
    document.getElementById('download').addEventListener('click', DownloadHallFile);
    const upload = document.getElementById('upload');
    document.getElementById('load').addEventListener('click', () => upload.click());
    upload.addEventListener('change', () => LoadHallFile(upload.files[0]));
    document.getElementById('again').addEventListener('click', () => location.reload());
    window.addEventListener('pagehide', () => page.keepFiles(true));
    document.getElementById('time').hidden = !timeBar;
    // The help names the ways of building a word that this run has beside choosing letters.
    document.getElementById('help-swipe').hidden = !Module.arguments.includes('--swipe');
    document.getElementById('help-type').hidden = !Module.arguments.includes('--type-words');
    new ResizeObserver(Layout).observe(canvas.parentElement);
    window.addEventListener('resize', Layout);
    Layout();
  }

  Module.arguments = CommandLine();
  if (refused) {
    Module.noInitialRun = true;
    Module.onRuntimeInitialized = () => page.runEnded(2, refused);
  }
  // The text screen: a clear (ClrScr's escape sequence) starts it afresh.
  Module.print = (line) => {
    const clear = line.lastIndexOf('\x1b[2J');
    if (clear >= 0) {
      page.output.length = 0;
      line = line.slice(clear).replace(/\x1b\[[0-9;]*[A-Za-z]/g, '');
    }
    page.output.push(line);
    console.log(line);
  };
  Module.printErr = (line) => console.warn(line);
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    addRunDependency('talmero-files');
    Promise.all([PrepareFiles(), connected]).then(() => removeRunDependency('talmero-files'), (failure) => {
      page.output.push('The page could not prepare its files: ' + failure);
      removeRunDependency('talmero-files');
    });
  });
  // The game starts once the page's elements are there: its code may be ready before them.
  const connected = new Promise((resolve) => {
    const ConnectNow = () => {
      Connect();
      resolve();
    };
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', ConnectNow);
    else ConnectNow();
  });
  return page;
})();
