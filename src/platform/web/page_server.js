// The score server beside a daily game on the page: the panel offers to send the finished game
// (its share line, the name from its Hall of Fame entry) to the server the page came from, with
// the player's key kept in IndexedDB, and shows the rank, the percentile, the players and the best
// of the board, every name as text. Without a server the panel says so in one line; the game
// plays on either way.
'use strict';

var TalmeroServer = (function () {
  const DatabaseName = 'talmero-server';
  const StoreName = 'player';
  const KeyName = 'key';
  const AnswerWaitMs = 8000;  // a request that takes longer counts as unanswered
  const Nameless = 'Anonymous';  // as the desktop sends a game without a Hall of Fame name

  const server = { game: null, key: '', sending: false, answer: null, ranking: null, line: '' };

  function Find(id) {
    return document.getElementById(id);
  }

  // One line of the panel's, as text.
  function Say(text) {
    server.line = text;
    Find('server-status').textContent = text;
  }

  function BoardPath(game) {
    return '/api/daily/' + [game.date, game.language, game.mode].map(encodeURIComponent).join('/');
  }

  // The server's JSON answer, or an exception whose message says why there is none: no answer in
  // time, no connection, or a server that is no score server (a plain file server's 404 page).
  async function Ask(path, options) {
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(), AnswerWaitMs);
    let response;
    try {
      response = await fetch(path, Object.assign({ signal: controller.signal, cache: 'no-store' }, options));
    } catch (failure) {
      throw new Error(controller.signal.aborted ? 'no answer within ' + AnswerWaitMs / 1000 + ' seconds'
                                                : 'no connection');
    } finally {
      clearTimeout(timer);
    }
    const type = response.headers.get('Content-Type') || '';
    let json = null;
    if (type.startsWith('application/json')) {
      try {
        json = await response.json();
      } catch (failure) {
        json = null;
      }
    }
    if (!json || typeof json !== 'object') throw new Error('no score server answers here (HTTP ' + response.status + ')');
    return { status: response.status, json: json };
  }

  // ---- the player's key -----------------------------------------------------------------------

  function OpenDatabase() {
    return new Promise((resolve) => {
      try {
        const request = indexedDB.open(DatabaseName, 1);
        request.onupgradeneeded = () => request.result.createObjectStore(StoreName);
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => resolve(null);
      } catch (failure) {
        resolve(null);
      }
    });
  }

  function NewKey() {
    const bits = new Uint8Array(16);
    crypto.getRandomValues(bits);
    return Array.from(bits, (byte) => byte.toString(16).padStart(2, '0')).join('');
  }

  // The key kept in IndexedDB, made at the first sending: read and, when missing, put in one
  // transaction, so that two tabs sending at once keep one key. A browser that keeps nothing
  // gets a key for this page's life.
  async function PlayersKey() {
    if (server.key) return server.key;
    const db = await OpenDatabase();
    if (!db) {
      server.key = NewKey();
      return server.key;
    }
    server.key = await new Promise((resolve, reject) => {
      const transaction = db.transaction(StoreName, 'readwrite');
      const store = transaction.objectStore(StoreName);
      const request = store.get(KeyName);
      let key = '';
      request.onsuccess = () => {
        key = typeof request.result === 'string' && /^[0-9a-f]{32}$/.test(request.result) ? request.result : '';
        if (!key) {
          key = NewKey();
          store.put(key, KeyName);
        }
      };
      transaction.oncomplete = () => resolve(key);
      transaction.onerror = transaction.onabort = () => reject(transaction.error);
    }).catch(() => NewKey());
    db.close();
    return server.key;
  }

  // ---- the panel ------------------------------------------------------------------------------

  function Plural(count, word) {
    return count + ' ' + word + (count === 1 ? '' : 's');
  }

  function Sentence(words) {
    return /\.$/.test(words) ? words : words + '.';
  }

  function ShowRanking(ranking) {
    server.ranking = ranking;
    const rank = Find('server-rank');
    rank.textContent = ranking.rank === null || ranking.rank === undefined
      ? 'No ranked game of yours on this board, of ' + Plural(ranking.players, 'player') + '.'
      : 'Rank ' + ranking.rank + ' of ' + Plural(ranking.players, 'player') + ', percentile ' +
        Number(ranking.percentile).toFixed(1) + ', ' + ranking.score + ' points.';
    const top = Find('server-top');
    top.textContent = '';
    for (const entry of ranking.top || []) {
      const item = document.createElement('li');
      const place = document.createElement('span');
      place.className = 'place';
      place.textContent = entry.rank + '.';
      const name = document.createElement('span');
      name.className = 'name';
      name.textContent = entry.name;  // as text: a name is never markup
      const score = document.createElement('span');
      score.className = 'score';
      score.textContent = String(entry.score);
      item.append(place, name, score);
      top.appendChild(item);
    }
    Find('server-best').hidden = top.childElementCount === 0;
  }

  async function Send() {
    const game = server.game;
    if (!game || server.sending) return;
    server.sending = true;
    const button = Find('server-send');
    button.disabled = true;
    const name = Find('server-name').value.trim();
    Say('Sending the game\u2026');
    try {
      const key = await PlayersKey();
      const body = JSON.stringify({ name: name, key: key, replay: game.replay });
      const sent = await Ask(BoardPath(game) + '/games', {
        method: 'POST', headers: { 'Content-Type': 'application/json' }, body: body,
      });
      server.answer = sent.json;
      const accepted = sent.json.status === 'accepted';
      const verdict = !accepted
        ? 'The server refused the game: ' + Sentence(sent.json.reason || 'HTTP ' + sent.status)
        : sent.json.flagged ? 'The game is kept, not ranked: ' + Sentence(sent.json.note)
        : 'The game is accepted' + (sent.json.sent_before ? ' (it had been sent before)' : '') + '.';
      // The verdict and the ranking it changed are shown together, never a new verdict over the
      // ranking as it was; a ranking that cannot be read leaves the verdict standing alone.
      let ranking = null;
      try {
        ranking = await Ask(BoardPath(game) + '/ranking?around=' + key);
      } catch (failure) {
        ranking = null;
      }
      Say(verdict);
      if (ranking && ranking.status === 200) ShowRanking(ranking.json);
      if (accepted) {
        button.hidden = true;
      } else {
        button.disabled = false;
        button.textContent = 'Send again';
      }
    } catch (failure) {
      Say('The score server cannot be reached: ' + failure.message + '; the game was not sent.');
      button.disabled = false;
      button.textContent = 'Try again';
    } finally {
      server.sending = false;
      const screen = Find('screen');
      if (screen) screen.focus();  // the game waits for its key
    }
  }

  // The game has ended on the day's board: the panel shows it with the name to send it under,
  // and says at once when no score server answers where the page came from.
  server.offer = function (game) {
    server.game = game;
    Find('server-line').textContent = game.shareLine;
    Find('server-name').value = game.name || Nameless;
    Find('server').hidden = false;
    // Under the game (page_layout.js) the panel may lie below the window's edge: it is brought
    // into view, its share line with it.
    Find('server').scrollIntoView({ block: 'nearest' });
    Say('');
    Ask('/api/health').catch((failure) => {
      if (!server.answer) Say('The score server cannot be reached: ' + failure.message + '; the game can be sent when it can.');
    });
  };

  function Connect() {
    Find('server-send').addEventListener('click', Send);
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', Connect);
  else Connect();
  return server;
})();
