// Publishes assistant fixtures with amftool and drives the pages in headless Chromium.
// Usage: node run.js AMFTOOL [WORK_FOLDER]
// Exit status 0 when every check passed, 1 when one failed, 2 when the browser could not start.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { pathToFileURL } = require('url');

let puppeteer;
let axeSource;
try {
  puppeteer = require('puppeteer-core');
  axeSource = require.resolve('axe-core/axe.min.js');
} catch (e) {
  console.error('puppeteer-core or axe-core is not installed: run "npm ci" in tests/web (scripts/setup.sh does).');
  process.exit(2);
}

const amftool = process.argv[2];
const work = process.argv[3] || fs.mkdtempSync(path.join(os.tmpdir(), 'amf-web-'));
fs.mkdirSync(work, { recursive: true });

function xml(text) {
  return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}
// An .amf document from a list of screens {id, caption, text: [...], options: [{caption, kind, command, text, script, note}]}.
function amf(caption, first, screens, description) {
  const out = ['<?xml version="1.0" encoding="UTF-8"?>', '<ASSISTANT NAME="A1" VERSION="1" BACKWARDS="0">',
    `<FIRST>${xml(first)}</FIRST>`, `<CAPTION>${xml(caption)}</CAPTION>`];
  (description || []).forEach((t) => out.push(`<DESCRIPTION>${xml(t)}</DESCRIPTION>`));
  screens.forEach((s) => {
    out.push(`<SCREEN NAME="${xml(s.id)}"><CAPTION>${xml(s.caption)}</CAPTION>`);
    (s.text || []).forEach((t) => out.push(`<DESCRIPTION>${xml(t)}</DESCRIPTION>`));
    (s.options || []).forEach((o, i) => {
      out.push(`<OPTION NAME="${xml(s.id)}O${i + 1}"><CAPTION>${xml(o.caption)}</CAPTION>`);
      (o.text || []).forEach((t) => out.push(`<DESCRIPTION>${xml(t)}</DESCRIPTION>`));
      if (o.script) out.push(`<SCRIPT>${xml(o.script)}</SCRIPT>`);
      out.push(`<ACTION TYPE="${o.kind}" COMMAND="${xml(o.command || '')}"/>`);
      if (o.note) out.push(`<NOTES NAME="${xml(o.note.name)}" TYPE="Hint" ID="N${i}">${xml(o.note.text)}</NOTES>`);
      out.push('</OPTION>');
    });
    out.push('</SCREEN>');
  });
  out.push('</ASSISTANT>', '');
  return out.join('\n');
}
function publish(name, text) {
  const source = path.join(work, name + '.amf');
  const page = path.join(work, name + '.html');
  fs.writeFileSync(source, text);
  execFileSync(amftool, ['publish', source, '-o', page], { stdio: ['ignore', 'ignore', 'inherit'] });
  return pathToFileURL(page).href;
}
// Publishes the sample assistants of tests/data as a site; the exit status 1 of a link out is expected.
function publishSite(name, sources) {
  const folder = path.join(work, name);
  try {
    execFileSync(amftool, ['publish', ...sources, '-d', folder], { stdio: ['ignore', 'ignore', 'pipe'] });
  } catch (e) {
    if (e.status !== 1) throw e;
  }
  return folder;
}

const tour = publish('tour', amf('Printer help', 'S1', [
  { id: 'S1', caption: 'Welcome', text: ['Pick a problem.', 'Second paragraph.'],
    options: [
      { caption: 'Paper jam', kind: 'GOTO', command: 's2', text: ['When paper is stuck.'] },
      { caption: 'Vendor site', kind: 'INTERNET', command: 'https://example.com/help' },
      { caption: 'Open tool', kind: 'EXEC', command: 'notepad.exe log.txt' },
      { caption: 'Other assistant', kind: 'ASSISTANT', command: '{$EXE}\\Second.amf,S4' },
      { caption: 'A tip', kind: 'NOTE', note: { name: 'Tip', text: 'Turn it off and on.' } },
    ] },
  { id: 'S2', caption: 'Paper jam', text: ['Open the cover.'],
    options: [{ caption: 'Still stuck', kind: 'GOTOBUTTON', command: 'S3' }] },
  { id: 'S3', caption: 'Call support', text: ['Call us.'], options: [] },
], ['Helps with the office printer.']));

const hostileText = '<img src=x onerror="window.__ran=1">';
const hostile = publish('hostile', amf('<script>window.__ran=1</script>', 'S1', [
  { id: 'S1', caption: '</script><script>window.__ran=1</script>', text: [hostileText, '<b>bold</b>'],
    options: [
      { caption: '<a href="javascript:window.__ran=1">x</a>', kind: 'INTERNET', command: 'javascript:window.__ran=1' },
      { caption: 'Data link', kind: 'INTERNET', command: 'data:text/html,<script>1</script>' },
      { caption: 'Script', kind: 'SCRIPT', script: 'Sub Main\r</script><script>window.__ran=1</script>\rEnd Sub' },
      { caption: 'Note', kind: 'NOTE', note: { name: '<i>n</i>', text: '<svg onload="window.__ran=1">' } },
    ] },
]));

const big = [];
for (let i = 1; i <= 10000; i++)
  big.push({ id: 'S' + i, caption: 'Screen ' + i, text: ['Text of screen ' + i],
    options: i < 10000 ? [{ caption: 'Next', kind: 'GOTO', command: 'S' + (i + 1) }] : [] });
const large = publish('large', amf('Large', 'S1', big));

let failures = 0;
function check(ok, what) {
  if (ok) console.log('ok   ' + what);
  else { failures++; console.log('FAIL ' + what); }
}

async function texts(page, selector) {
  return page.$$eval(selector, (els) => els.map((e) => e.textContent));
}

// Keyboard alone through the tour: the Tab order, Enter and Space on options, the focus after a step,
// and the switch that turns the number keys off.
async function keyboardRun(page, url) {
  await page.goto(url.replace(/#.*$/, '') + '#S1');
  await page.reload();
  await page.evaluate(() => document.activeElement && document.activeElement.blur());
  const order = [];
  for (let i = 0; i < 6; i++) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement.id || document.activeElement.textContent));
  }
  check(JSON.stringify(order) === '["back","forward","home","keys","1. Paper jam","2. Vendor site"]',
    'Tab goes through the navigation, the key switch and the options: ' + JSON.stringify(order));
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  await page.keyboard.press('Enter');
  check(await page.$eval('h1', (e) => e.textContent) === 'Paper jam' &&
    await page.evaluate(() => document.activeElement.id) === 'screen-heading',
  'Enter follows an option and the focus lands on the new heading');
  await page.keyboard.press('Tab');
  const next = await page.evaluate(() => document.activeElement.textContent);
  await page.keyboard.press('Space');
  check(next === '1. Still stuck' && await page.$eval('h1', (e) => e.textContent) === 'Call support',
    'from the heading Tab reaches the screen\'s option and Space follows it ("' + next + '")');
  // Shift+Tab from the heading reaches the switch; Space turns the number keys off.
  await page.goto(url.replace(/#.*$/, '') + '#S2');
  await page.reload();
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  check(await page.$eval('h1', (e) => e.textContent) === 'Call support', 'Enter on the first Tab stop of the screen');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  check(await page.evaluate(() => document.activeElement.id) === 'keys', 'Shift+Tab from the heading reaches the key switch');
  await page.keyboard.press('Space');
  await page.goBack();
  await page.keyboard.press('1');
  check(await page.$eval('h1', (e) => e.textContent) === 'Paper jam', 'number keys do nothing when turned off');
  await page.reload();
  check(await page.$eval('#keys', (e) => e.checked) === false, 'the number keys stay off after a reload');
  await page.focus('#keys');
  await page.keyboard.press('Space');
  await page.keyboard.press('1');
  check(await page.$eval('h1', (e) => e.textContent) === 'Call support', 'number keys work again when turned on');
}

// axe-core's violations on a page at a viewport size and colour scheme, after moving to `hash`.
async function axeViolations(browser, url, width, scheme) {
  const p = await browser.newPage();
  await p.setBypassCSP(true); // axe is put into the page as a script of its own
  await p.setViewport({ width, height: 800 });
  await p.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
  await p.goto(url);
  await p.addScriptTag({ path: axeSource });
  const found = await p.evaluate(async () => {
    const r = await window.axe.run(document, { resultTypes: ['violations'] });
    return r.violations.map((v) => v.id + ' ' + v.nodes.map((n) => n.target.join(' ')).join(', '));
  });
  await p.close();
  return found;
}

(async () => {
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args: ['--no-sandbox', '--disable-gpu', '--allow-file-access-from-files'],
    });
  } catch (e) {
    console.error('Chromium could not start (' + e.message.split('\n')[0] + '). Install the Debian package ' +
      '"chromium" or set CHROMIUM to the browser binary.');
    process.exit(2);
  }
  try {
    const page = await browser.newPage();
    const problems = [];
    page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
    page.on('pageerror', (e) => problems.push(e.message));
    page.on('request', (r) => { if (!/^(file|data):/.test(r.url())) problems.push('request ' + r.url()); });

    // Start screen, the assistant's description, paragraphs, options and their kinds.
    await page.goto(tour);
    check(await page.$eval('h1', (e) => e.textContent) === 'Welcome', 'starts at the first screen');
    check(JSON.stringify(await texts(page, 'main > p')) === '["Pick a problem.","Second paragraph."]',
      'text lines become paragraphs');
    check(JSON.stringify(await texts(page, 'main > .intro p')) === '["Helps with the office printer."]',
      'the assistant\'s description opens the start screen');
    check(await page.$eval('html', (e) => e.lang) === 'en', 'page has a lang attribute');
    const link = await page.$eval('.option a[href^="https"]', (a) => [a.href, a.target, a.rel]);
    check(link[0] === 'https://example.com/help' && link[1] === '_blank' && /noopener/.test(link[2]),
      'web page option opens in a new tab');
    const other = await page.$eval('.option a[href*="Second"]', (a) => a.getAttribute('href'));
    check(other === 'Second.html#S4', 'another assistant links to its page beside this one: ' + other);
    const html = await page.content();
    check(html.includes('runs on the desktop') && !html.includes('notepad.exe') && !html.includes('log.txt') &&
      (await page.$$('pre')).length === 0, 'a program step shows its caption and the desktop line, not its command');
    check((await texts(page, '.notes p')).includes('Turn it off and on.'), 'notes are shown');
    check(JSON.stringify(await page.$$eval('[data-key]', (els) => els.map((e) => e.dataset.key + ':' +
      e.textContent))) === '["1:1. Paper jam","2:2. Vendor site","3:3. Other assistant"]',
    'the options that can be chosen are numbered without gaps');

    // Go-to, Back, Forward, Home, browser history; each step focuses the heading and is announced.
    await page.click('.option button');
    check(await page.$eval('h1', (e) => e.textContent) === 'Paper jam', 'go-to option moves on');
    check(await page.evaluate(() => document.activeElement.id) === 'screen-heading',
      'focus moves to the new screen\'s heading');
    await page.waitForFunction(() => document.getElementById('status').textContent === 'Now showing: Paper jam',
      { timeout: 3000 }).then(() => check(true, 'the step is announced in the live region'),
      () => check(false, 'the step is announced in the live region'));
    check(new URL(page.url()).hash === '#S2', 'address shows the screen: ' + page.url());
    check((await page.$$('.intro')).length === 0, 'the description is shown at the start screen only');
    await page.keyboard.press('1');
    check(await page.$eval('h1', (e) => e.textContent) === 'Call support', 'number key chooses an option');
    await page.click('#back');
    await page.waitForFunction(() => document.querySelector('h1').textContent === 'Paper jam', { timeout: 3000 })
      .then(() => check(true, 'Back returns'), () => check(false, 'Back returns'));
    await page.goBack();
    check(await page.$eval('h1', (e) => e.textContent) === 'Welcome', 'browser back returns to the start');
    await page.click('#forward');
    await page.waitForFunction(() => document.querySelector('h1').textContent === 'Paper jam', { timeout: 3000 })
      .then(() => check(true, 'Forward goes on again'), () => check(false, 'Forward goes on again'));
    await page.click('#home');
    check(await page.$eval('h1', (e) => e.textContent) === 'Welcome', 'Home goes to the first screen');

    // Keyboard alone: Tab from the top reaches the navigation, the key switch and the options; Enter
    // follows an option; the number keys can be turned off (and stay off on the next page load).
    await keyboardRun(page, tour);

    // Start at #ID, letters compared without case.
    const deep = await browser.newPage();
    await deep.goto(tour + '#s3');
    check(await deep.$eval('h1', (e) => e.textContent) === 'Call support', 'starts at #ID');
    await deep.goto(tour.replace(/#.*$/, '') + '#NoSuchScreen');
    await deep.reload();
    check(await deep.$eval('h1', (e) => e.textContent) === 'Welcome' && new URL(deep.url()).hash === '#S1',
      'an unknown #ID starts at the first screen and the address says so: ' + deep.url());
    await deep.close();

    // Hostile texts: shown as text, nothing runs, no javascript: or data: links.
    await page.goto(hostile);
    check(await page.evaluate(() => window.__ran === undefined), 'hostile page runs nothing of its texts');
    check(await page.$eval('h1', (e) => e.textContent) === '</script><script>window.__ran=1</script>',
      'markup in the caption is shown as text');
    check((await texts(page, 'main > p')).includes(hostileText), 'markup in the text is shown as text');
    check(await page.$$eval('main img, main b, main svg, main i', (e) => e.length) === 0, 'no element from texts');
    const hrefs = await page.$$eval('a', (as) => as.map((a) => a.getAttribute('href')));
    check(hrefs.length === 0, 'javascript: and data: addresses give no link: ' + JSON.stringify(hrefs));
    const sentences = await texts(page, '.option .desktop');
    check(sentences.some((t) => t.includes('address cannot be opened from this page')) &&
      !sentences.some((t) => t.includes('javascript:') || t.includes('data:')),
    'a refused address gives a sentence and is not repeated: ' + JSON.stringify(sentences));
    check((await page.$$('pre')).length === 0, 'the script of a desktop step is not shown');
    for (const b of await page.$$('main button')) await b.click().catch(() => {});
    check(await page.evaluate(() => window.__ran === undefined), 'clicking the hostile options runs nothing');

    // 10,000 screens open and only the current one is in the page.
    const started = Date.now();
    await page.goto(large);
    check(await page.$eval('h1', (e) => e.textContent) === 'Screen 1', 'a 10,000-screen assistant opens (' +
      (Date.now() - started) + ' ms)');
    check(await page.$$eval('main *', (e) => e.length) < 20, 'only the current screen is in the page');
    await page.goto(large + '#S9999');
    check(await page.$eval('h1', (e) => e.textContent) === 'Screen 9999', 'deep start screen of the large assistant');

    // Colour schemes, forced colours, reduced motion and print.
    await page.goto(tour + '#S1');
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
    check(await page.$eval('body', (b) => getComputedStyle(b).backgroundColor) === 'rgb(22, 24, 28)',
      'dark colours when the reader prefers them');
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'light' }]);
    check(await page.$eval('body', (b) => getComputedStyle(b).backgroundColor) === 'rgb(255, 255, 255)',
      'light colours otherwise');
    // Puppeteer does not know forced-colors; the browser's own protocol does.
    const cdp = await page.target().createCDPSession();
    await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
    check(await page.$eval('.option', (o) => {
      const probe = document.createElement('span');
      probe.style.color = 'CanvasText';
      document.body.appendChild(probe);
      const text = getComputedStyle(probe).color;
      probe.remove();
      return getComputedStyle(o).borderLeftColor === text;
    }), 'forced colours use the system colours');
    await cdp.send('Emulation.setEmulatedMedia', { features: [] });
    await cdp.detach();
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    check(await page.$eval('.option button', (b) => getComputedStyle(b).transitionDuration) === '0s',
      'no transitions when the reader asks for reduced motion');
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'no-preference' }]);
    check(await page.$eval('.option button', (b) => getComputedStyle(b).transitionDuration) !== '0s',
      'transitions otherwise');
    await page.emulateMediaFeatures([]);
    await page.emulateMediaType('print');
    const printed = await page.evaluate(() => ['nav', '#keys-box', 'h1', '.notes'].map((q) =>
      getComputedStyle(document.querySelector(q)).display));
    check(JSON.stringify(printed) === '["none","none","block","block"]',
      'print shows the screen and its notes without the navigation: ' + JSON.stringify(printed));
    await page.emulateMediaType(null);

    // A help site of the sample assistants and the tour: the index, its search and the links.
    const data = path.join(__dirname, '..', 'data');
    const site = publishSite('site', [path.join(data, 'sample-tour.amf'), path.join(data, 'sample-map.amf'),
      path.join(work, 'tour.amf')]);
    const index = pathToFileURL(path.join(site, 'index.html')).href;
    await page.goto(index);
    const listed = await texts(page, '.pages a');
    check(listed.length === 3 && JSON.stringify(listed) === JSON.stringify(listed.slice().sort((a, b) =>
      a.toLowerCase() < b.toLowerCase() ? -1 : 1)), 'the index lists the assistants by caption: ' + JSON.stringify(listed));
    await page.type('#search', 'paper');
    const visible = await page.$$eval('.pages li', (lis) => lis.filter((li) => !li.hidden).map((li) =>
      li.querySelector('a').textContent));
    check(JSON.stringify(visible) === '["Printer help"]', 'the search looks through the texts: ' + JSON.stringify(visible));
    await page.waitForFunction(() => /1 of 3/.test(document.getElementById('status').textContent), { timeout: 3000 })
      .then(() => check(true, 'the number found is announced'), () => check(false, 'the number found is announced'));
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelector('h1') && document.querySelector('h1').textContent === 'Welcome',
      { timeout: 3000 }).then(() => check(true, 'an index entry opens its page'), () => check(false, 'an index entry opens its page'));
    check((await page.$$('.option a[href*="Second"]')).length === 0 &&
      (await page.$eval('main', (m) => m.innerText)).includes('is not published with this page'),
    'a link to an assistant outside the site is a sentence, not a broken link');

    // axe-core: no violation at phone and desktop size, light and dark, on every screen of the samples
    // and on the index.
    const urls = [index];
    for (const name of ['sample-tour', 'sample-map']) {
      const url = pathToFileURL(path.join(site, name + '.html')).href;
      await page.goto(url);
      const ids = await page.evaluate(() => JSON.parse(document.getElementById('assistant-data').textContent)
        .screens.map((s) => s.id));
      ids.forEach((id) => urls.push(url + '#' + encodeURIComponent(id)));
    }
    urls.push(tour + '#S1', hostile);
    for (const [width, scheme] of [[375, 'light'], [375, 'dark'], [1280, 'light'], [1280, 'dark']]) {
      const violations = [];
      for (const url of urls)
        (await axeViolations(browser, url, width, scheme)).forEach((v) => violations.push(url.split('/').pop() + ': ' + v));
      check(violations.length === 0, 'axe finds no violation at ' + width + ' px, ' + scheme + ' (' + urls.length +
        ' screens): ' + JSON.stringify(violations));
    }

    check(problems.length === 0, 'no script errors, policy violations or outside requests: ' +
      JSON.stringify(problems));
  } finally {
    await browser.close();
  }
  console.log(failures ? failures + ' check(s) failed' : 'all checks passed');
  process.exit(failures ? 1 : 0);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
