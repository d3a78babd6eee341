// Runtime of a published assistant page and of a help site's index. The data arrives as JSON in the
// block #assistant-data; every text of it is put into the page as a text node, never as markup.
(function () {
  'use strict';
  // The page's own sentences, in one place: a page of several languages would pick one such table.
  var TEXT = {
    assistant: 'Assistant',
    noScreens: 'This assistant has no screens.',
    desktop: 'This step runs on the desktop; it cannot be done in this web page.',
    noScreen: 'The screen this option leads to is not part of this assistant.',
    noAddress: 'This option\'s address cannot be opened from this page.',
    noAssistant: 'The assistant this option opens is not published with this page.',
    notes: 'Notes',
    note: 'Note',
    shown: 'Now showing: ',
    keys: 'Number keys choose options',
    search: 'Search the assistants',
    found: function (n, all) { return n === all ? all + ' assistants' : n + ' of ' + all + ' assistants'; },
    noneFound: 'No assistant matches the search.'
  };
  var data = JSON.parse(document.getElementById('assistant-data').textContent);
  var main = document.getElementById('screen');
  var status = document.getElementById('status');
  var reducedMotion = window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches;

  function el(tag, text, cls) {
    var e = document.createElement(tag);
    if (text !== undefined && text !== null) e.textContent = text;
    if (cls) e.className = cls;
    return e;
  }
  function paragraphs(parent, lines, cls) {
    (lines || []).forEach(function (line) { parent.appendChild(el('p', line, cls)); });
  }
  function announce(text) {
    // A change of the live region's text is read out; clearing it first repeats an equal text too.
    status.textContent = '';
    window.setTimeout(function () { status.textContent = text; }, 50);
  }

  if (data.site) { index(); return; }

  var screens = data.screens || [];
  var images = data.images || [];
  var byId = Object.create(null);
  var current = null;

  // Screen IDs compare with letters a-z folded to upper case, as in the desktop viewer.
  function fold(id) {
    return String(id).replace(/[a-z]/g, function (c) { return c.toUpperCase(); });
  }
  screens.forEach(function (s) { var k = fold(s.id); if (!(k in byId)) byId[k] = s; });

  function startScreen() {
    return byId[fold(data.first || '')] || screens[0] || null;
  }
  function fromHash() {
    var h = location.hash.slice(1);
    if (!h) return null;
    try { h = decodeURIComponent(h); } catch (e) { return null; }
    return byId[fold(h)] || null;
  }

  // The number keys can be turned off where they clash with the keys of assistive software.
  var keysBox = document.getElementById('keys');
  var keysStored = null;
  try { keysStored = window.localStorage.getItem('amf-number-keys'); } catch (e) { keysStored = null; }
  keysBox.checked = keysStored !== 'off';
  document.getElementById('keys-label').textContent = TEXT.keys;
  keysBox.addEventListener('change', function () {
    try { window.localStorage.setItem('amf-number-keys', keysBox.checked ? 'on' : 'off'); } catch (e) { /* private mode */ }
  });

  // The control that carries out an option, or null when the option cannot be chosen in the page
  // (then `why` receives the sentence that says so).
  function control(option, why) {
    var c;
    switch (option.kind) {
      case 'GOTO':
      case 'GOTOBUTTON': {
        var target = byId[fold(option.target || '')];
        if (!target) { why.text = TEXT.noScreen; return null; }
        c = el('button');
        c.type = 'button';
        c.addEventListener('click', function () { go(target, true); });
        return c;
      }
      case 'INTERNET':
        if (!option.href) { why.text = TEXT.noAddress; return null; }
        c = el('a');
        c.href = option.href;
        c.target = '_blank';
        c.rel = 'noopener noreferrer';
        return c;
      case 'ASSISTANT':
        if (!option.href) { why.text = TEXT.noAssistant; return null; }
        c = el('a');
        c.href = option.href;
        return c;
      case 'RUN':
      case 'EXEC':
      case 'BROWSE':
      case 'SCRIPT':
        why.text = TEXT.desktop;
        return null;
      default:
        return null;
    }
  }

  function renderOption(option, number) {
    var li = el('li', null, 'option');
    var label = option.caption || '(no caption)';
    var why = { text: null };
    var c = control(option, why);
    var heading = el('h2');
    if (c) {
      if (number <= 9) c.dataset.key = String(number);
      c.appendChild(el('span', number + '.', 'key'));
      c.appendChild(document.createTextNode(' ' + label));
      heading.appendChild(c);
    } else {
      heading.textContent = label;
    }
    li.appendChild(heading);
    paragraphs(li, option.text);
    if (why.text) li.appendChild(el('p', why.text, 'desktop'));
    if (option.command) li.appendChild(el('pre', option.command));
    if (option.script) li.appendChild(el('pre', String(option.script).replace(/\r\n?/g, '\n')));
    if (option.notes && option.notes.length) {
      var box = el('section', null, 'notes');
      box.setAttribute('aria-label', TEXT.notes + ': ' + label);
      option.notes.forEach(function (n) {
        box.appendChild(el('h3', n.name || n.type || TEXT.note));
        String(n.text || '').split(/\r\n|\r|\n/).forEach(function (line) { box.appendChild(el('p', line)); });
      });
      li.appendChild(box);
    }
    return { item: li, choosable: !!c };
  }

  function render(screen) {
    current = screen;
    main.replaceChildren();
    var title = data.caption || TEXT.assistant;
    // The assistant's description opens it, as the desktop viewer shows it at the start screen.
    if (screen === startScreen() && data.description && data.description.length) {
      var intro = el('div', null, 'intro');
      paragraphs(intro, data.description);
      main.appendChild(intro);
    }
    var h1 = el('h1', screen ? (screen.caption || screen.id) : title);
    h1.id = 'screen-heading';
    h1.tabIndex = -1;
    main.appendChild(h1);
    if (!screen) {
      main.appendChild(el('p', TEXT.noScreens, 'empty'));
      document.title = title;
      return h1;
    }
    paragraphs(main, screen.text);
    if (screen.image && images[screen.image.ref]) {
      var fig = el('figure');
      var img = el('img');
      img.src = images[screen.image.ref];
      img.alt = screen.image.alt || '';
      fig.appendChild(img);
      main.appendChild(fig);
    }
    var list = el('ol', null, 'options');
    var number = 0;
    (screen.options || []).forEach(function (o) {
      var r = renderOption(o, number + 1);
      if (r.choosable) number++;
      list.appendChild(r.item);
    });
    if (list.childNodes.length) main.appendChild(list);
    document.title = (screen.caption || screen.id) + ' - ' + title;
    return h1;
  }

  function go(screen, push) {
    if (push) history.pushState({ id: screen.id }, '', '#' + encodeURIComponent(screen.id));
    step(screen);
  }
  // A step: the new screen, focus on its heading (read first by screen readers) and an announcement.
  function step(screen) {
    var h1 = render(screen);
    h1.focus({ preventScroll: true });
    window.scrollTo({ top: 0, behavior: reducedMotion ? 'auto' : 'smooth' });
    announce(TEXT.shown + h1.textContent);
  }

  window.addEventListener('popstate', function (e) {
    step((e.state && byId[fold(e.state.id)]) || fromHash() || startScreen());
  });
  document.getElementById('back').addEventListener('click', function () { history.back(); });
  document.getElementById('forward').addEventListener('click', function () { history.forward(); });
  document.getElementById('home').addEventListener('click', function () {
    var s = startScreen();
    if (s && s !== current) go(s, true);
  });
  // Number keys 1-9 choose the options of the screen, unless turned off or typing in a field.
  document.addEventListener('keydown', function (e) {
    if (!keysBox.checked || e.ctrlKey || e.altKey || e.metaKey || !/^[1-9]$/.test(e.key)) return;
    var t = e.target;
    if (t && (t.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(t.tagName) && t !== keysBox)) return;
    var c = main.querySelector('[data-key="' + e.key + '"]');
    if (c) { e.preventDefault(); c.click(); }
  });

  document.getElementById('assistant-caption').textContent = data.caption || '';
  var first = fromHash() || startScreen();
  // The address names the screen shown, also when it named none or one that does not exist.
  if (first) history.replaceState({ id: first.id }, '', '#' + encodeURIComponent(first.id));
  render(first);

  // The index of a help site: its assistants by caption, narrowed by a search of captions and texts.
  function index() {
    document.getElementById('keys-box').hidden = true;
    document.querySelector('header nav').hidden = true;
    document.getElementById('assistant-caption').textContent = data.caption || '';
    var pages = data.pages || [];
    main.appendChild(el('h1', data.caption || TEXT.assistant));
    paragraphs(main, data.description);
    var search = el('p', null, 'search');
    var label = el('label', TEXT.search);
    label.htmlFor = 'search';
    var input = el('input');
    input.type = 'search';
    input.id = 'search';
    input.setAttribute('aria-describedby', 'found');
    search.appendChild(label);
    search.appendChild(input);
    main.appendChild(search);
    var found = el('p', null, 'found');
    found.id = 'found';
    main.appendChild(found);
    var list = el('ul', null, 'pages');
    var items = pages.map(function (p) {
      var li = el('li');
      var a = el('a', p.caption || p.href);
      a.href = p.href;
      li.appendChild(a);
      if (p.summary) li.appendChild(el('p', p.summary));
      list.appendChild(li);
      return { li: li, words: ((p.caption || '') + '\n' + (p.text || '')).toLowerCase() };
    });
    main.appendChild(list);
    function filter(speak) {
      var q = input.value.trim().toLowerCase().split(/\s+/).filter(Boolean);
      var n = 0;
      items.forEach(function (it) {
        var show = q.every(function (w) { return it.words.indexOf(w) >= 0; });
        it.li.hidden = !show;
        if (show) n++;
      });
      found.textContent = n ? TEXT.found(n, items.length) : TEXT.noneFound;
      if (speak) announce(found.textContent);
    }
    input.addEventListener('input', function () { filter(true); });
    filter(false);
  }
})();
