// The page's picture fitted to its screen, the bar of the time left under it, and where the
// player's history goes beside it.
'use strict';

var TalmeroLayout = (function () {
  // A whole number of device pixels per screen pixel is taken where it keeps at least this much of
  // the size that fits; otherwise the fraction that fits, still drawn nearest-neighbour.
  const WholeEnough = 0.9;

  // The size of each screen pixel in CSS pixels for a picture of width x height in a room of
  // roomWidth x roomHeight CSS pixels on a screen of ratio device pixels per CSS pixel; asked
  // (0: none) is ?scale=N, CSS pixels per screen pixel. refused says why an asked scale is not used.
  function Fit(roomWidth, roomHeight, width, height, ratio, asked) {
    const fits = Math.min(roomWidth / width, roomHeight / height);
    if (asked > 0 && asked <= fits + 1e-9) return { cssPerPixel: asked, refused: '' };
    const whole = Math.floor(fits * ratio);
    const cssPerPixel = whole >= 1 && whole >= WholeEnough * fits * ratio ? whole / ratio : fits;
    const refused = asked > 0
      ? '?scale=' + asked + ' does not fit this window (' + Math.floor(roomWidth) + ' × ' +
        Math.floor(roomHeight) + ' for the picture): the largest that fits is used, ' +
        (Math.round(cssPerPixel * 100) / 100) + '.'
      : '';
    return { cssPerPixel: cssPerPixel, refused: refused };
  }

  // A phone held upright: the picture as wide as the screen, everything else below it.
  function Upright() {
    return matchMedia('(orientation: portrait)').matches;
  }

  // The history's width beside the picture, as the page's style gives it.
  const HistoryWidth = 300;

  // The history goes beside the picture only where that leaves the picture as large as the
  // window's height lets it be; elsewhere under the game, whose part of the page (title, picture,
  // buttons) then takes the window's height. Upright, the page's style puts it under the rest.
  function PlaceHistory(width, height, barRoom) {
    const history = document.getElementById('history');
    const main = document.querySelector('main');
    if (!history || !main) return;
    const header = document.querySelector('header');
    const footer = document.querySelector('footer');
    const room = window.innerHeight - (header ? header.offsetHeight : 0) -
                 (footer ? footer.offsetHeight : 0);
    const upright = Upright();  // the page's style puts everything under the picture
    const below = !upright && window.innerWidth - HistoryWidth < (room - barRoom) * width / height;
    document.documentElement.classList.toggle('history-below', below);
    document.body.classList.toggle('history-below', below);
    main.style.height = below ? Math.max(0, room) + 'px' : '';
  }

  // Sizes the canvas (and the bar under it) for the stage it is in; returns the fit.
  function Place(canvas, width, height, asked) {
    const stage = canvas.parentElement;
    const bar = document.getElementById('time');
    const barRoom = bar && !bar.hidden ? bar.offsetHeight : 0;
    PlaceHistory(width, height, barRoom);
    const roomWidth = stage.clientWidth;
    const roomHeight = Upright() ? window.innerHeight - barRoom : stage.clientHeight;
    const fit = Fit(roomWidth, roomHeight, width, height, window.devicePixelRatio || 1, asked);
    canvas.style.width = width * fit.cssPerPixel + 'px';
    canvas.style.height = height * fit.cssPerPixel + 'px';
    if (bar) bar.style.width = width * fit.cssPerPixel + 'px';
    return fit;
  }

  // The bar of the time left: its filled part, its colour in the last ten seconds, the seconds
  // as text; gone while no game runs (full 0).
  function ShowTime(ticks, full, seconds, lastSeconds) {
    const bar = document.getElementById('time');
    if (!bar) return;
    bar.classList.toggle('idle', full <= 0);
    bar.classList.toggle('last', lastSeconds !== 0);
    if (full <= 0) return;
    document.getElementById('time-fill').style.width = (100 * Math.max(0, ticks) / full) + '%';
    document.getElementById('time-seconds').textContent = seconds + ' s';
  }

  return { fit: Fit, place: Place, showTime: ShowTime, upright: Upright };
})();
