// The page's text region for assistive technology: what the game says of its screen, topic by
// topic (the menu and its current entry, the board, the word, the verdicts, the score, the time,
// the Hall of Fame's listing and prompts), each in a live region of its own.
'use strict';

var TalmeroReader = (function () {
  // A new screen clears what the others said of the one before.
  const ClearedByScreen = ['menu', 'current', 'board', 'word', 'verdict', 'score', 'listing', 'prompt'];

  function Say(topic, text) {
    const element = document.getElementById('reader-' + topic);
    if (!element) return;
    if (topic === 'screen') {
      for (const other of ClearedByScreen) Say(other, '');
    }
    if (element.textContent === text) return;
    element.textContent = text;
    element.hidden = text === '';
  }

  // Everything the region says now, a topic a paragraph (for the page's tests).
  function Text() {
    const region = document.getElementById('reader');
    if (!region) return '';
    return Array.from(region.querySelectorAll('[id^="reader-"]'))
      .filter((element) => !element.hidden)
      .map((element) => element.textContent)
      .join('\n');
  }

  return { say: Say, text: Text };
})();
