// The web page in headless Chromium, against the native command: the form's
// figures against `levycalc calc --json`, a payroll file's download against
// `levycalc batch`, byte for byte, the errors of a bad file against the
// command's, the messages beside the fields, and no request leaving the page.
// Run by scripts/test-web.sh, which sets:
//   LEVYCALC_WEB_SITE      the built page (scripts/build-web.sh)
//   LEVYCALC_CLI           the native command
//   LEVYCALC_WEB_ARTIFACTS where the screenshots and the payroll files go
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = process.env.LEVYCALC_WEB_SITE;
const cli = process.env.LEVYCALC_CLI;
const artifacts = process.env.LEVYCALC_WEB_ARTIFACTS;
assert.ok(site && cli && artifacts, 'LEVYCALC_WEB_SITE, LEVYCALC_CLI and LEVYCALC_WEB_ARTIFACTS must be set');
mkdirSync(artifacts, { recursive: true });

let server, browser, context, page;
const requests = [], pageErrors = [];

before(async () => {
  server = await serve(site);
  browser = await chromium.launch({
    executablePath: process.env.LEVYCALC_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    timeout: 60000,
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--no-first-run', '--disable-extensions'],
  });
  context = await browser.newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
  context.setDefaultTimeout(30000);
  // Every request the page makes is recorded; one to anywhere but the test
  // server is refused (and fails the test below).
  await context.route('**/*', (route) => {
    const url = route.request().url();
    requests.push(url);
    return url.startsWith(server.origin + '/') ? route.continue() : route.abort();
  });
  page = await context.newPage();
  page.on('pageerror', (e) => pageErrors.push(String(e)));
  await page.goto(server.origin + '/index.html');
  await page.waitForSelector('body[data-ready="yes"]');
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// calc's options of the form's fields.
const OPTIONS = {
  TaxDate: 'tax-date', GrossWages: 'gross-wages', YtdWages: 'ytd-wages', PretaxDeductions: 'pretax-deductions',
  IncomeTaxDeductions: 'income-tax-deductions', PayPeriods: 'pay-periods', FedStatus: 'fed-status',
  FedExemptions: 'fed-exemptions', FedExtraAmount: 'fed-extra-amount', StateCode: 'state-code',
  StateStatus: 'state-status', StateExemptions: 'state-exemptions', StateExtraAmount: 'state-extra-amount',
  Local1Code: 'local1-code', Local2Code: 'local2-code', EicStatus: 'eic-status',
};
const SELECTS = new Set(['PayPeriods', 'FedStatus', 'StateCode', 'StateStatus', 'EicStatus']);
// The form's defaults, which calc is given too.
const DEFAULTS = { PayPeriods: 'biweekly', FedStatus: 'S', StateStatus: 'S', StateCode: '', EicStatus: '' };
const FIGURES = ['FedTax', 'FicaTax', 'MedTax', 'StateTax', 'SdiTax', 'Local1Tax', 'Local2Tax', 'TotalTax', 'EicPayment', 'NetPay'];

// calc --json of the values, its amounts read as the digits it writes.
function calc(values, rules) {
  const args = ['calc', '--json', '--rules', rules];
  for (const [name, value] of Object.entries(values)) if (value !== '') args.push('--' + OPTIONS[name], value);
  const out = execFileSync(cli, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  return JSON.parse(out.replace(/:(-?\d+\.\d\d)(?=[,}])/g, ':"$1"'));
}

async function fillForm(values) {
  await page.reload();
  await page.waitForSelector('body[data-ready="yes"]');
  for (const [name, value] of Object.entries(values)) {
    if (SELECTS.has(name)) await page.selectOption('#' + name, value);
    else await page.fill('#' + name, value);
  }
}

async function shownFigures() {
  return page.$$eval('#taxes tbody tr', (rows) => Object.fromEntries(rows.map((r) => [r.dataset.figure, {
    compatible: r.querySelector('.compatible').textContent,
    published: r.querySelector('.published')?.textContent,
    difference: r.querySelector('.difference')?.textContent,
  }])));
}

function cents(a) { return BigInt(a.replace('.', '')); }

// Paychecks that reach every tax: federal with an extra amount, Social
// Security past its wage base, Medicare, state income tax, disability
// insurance (California, New Jersey), New York City with Yonkers, Philadelphia,
// a Maryland county before the county tax went into the state's, the advance
// credit, and a pay date after 2008 with its warning.
const PAYCHECKS = [
  { TaxDate: '06/15/2007', GrossWages: '2450.00', PayPeriods: 'biweekly', FedStatus: 'M', FedExemptions: '2',
    FedExtraAmount: '25.00', StateCode: 'CA', StateStatus: 'M', StateExemptions: '2', PretaxDeductions: '120.50' },
  { TaxDate: '2008-03-31', GrossWages: '5200.00', YtdWages: '100000.00', PayPeriods: 'semimonthly', FedStatus: 'S',
    FedExemptions: '1', StateCode: 'NY', StateStatus: 'S', StateExemptions: '1', Local1Code: 'NYC', Local2Code: 'YONKERS' },
  { TaxDate: '10/05/2001', GrossWages: '1800.00', PayPeriods: 'weekly', FedStatus: 'M', FedExemptions: '3',
    StateCode: 'MD', StateStatus: 'M', StateExemptions: '3', Local1Code: 'MONTGOMERY' },
  { TaxDate: '01/20/2006', GrossWages: '3100.00', PayPeriods: 'monthly', FedStatus: 'S', FedExemptions: '0',
    StateCode: 'PA', Local1Code: 'PHL', IncomeTaxDeductions: '200.00' },
  { TaxDate: '07/01/2005', GrossWages: '1900.00', PayPeriods: 'biweekly', StateCode: 'NJ', StateStatus: 'M',
    StateExemptions: '1', StateExtraAmount: '10.00' },
  { TaxDate: '04/15/2010', GrossWages: '380.00', PayPeriods: 'weekly', FedStatus: 'S', StateCode: 'TX',
    EicStatus: 'S' },
];

test('the form figures each paycheck as levycalc calc --json does, under both rule sets', async () => {
  await page.check('#published');
  let warned = false, credit = false;
  const taxed = new Set();
  for (const values of PAYCHECKS) {
    const given = { ...DEFAULTS, ...values };
    await fillForm(given);
    await page.check('#published');
    const want = calc(given, 'compatible'), published = calc(given, 'published');
    const shown = await shownFigures();
    for (const f of FIGURES) {
      assert.equal(shown[f].compatible, want[f], `${f} of ${JSON.stringify(values)}`);
      assert.equal(shown[f].published, published[f], `${f} (published) of ${JSON.stringify(values)}`);
      const d = cents(published[f]) - cents(want[f]);
      const text = d === 0n ? '—' : (d > 0n ? '+' : '') + (d < 0n ? '-' : '') +
        String((d < 0n ? -d : d) / 100n) + '.' + String((d < 0n ? -d : d) % 100n).padStart(2, '0');
      assert.equal(shown[f].difference, text, `${f} difference of ${JSON.stringify(values)}`);
    }
    const codes = await page.$$eval('#warnings li', (l) => l.map((e) => e.dataset.code));
    const wantCodes = [...new Set([...want.Warnings, ...published.Warnings].map((w) => w.code))];
    assert.deepEqual([...new Set(codes)].sort(), wantCodes.sort());
    warned ||= codes.includes('DATE_AFTER_RULES');
    credit ||= want.EicPayment !== '0.00';
    for (const tax of FIGURES.slice(0, 7)) if (want[tax] !== '0.00') taxed.add(tax);
  }
  // The table reaches what it claims to: every tax, the credit, the warning.
  assert.deepEqual([...taxed].sort(), [...FIGURES.slice(0, 7)].sort());
  assert.ok(credit, 'no paycheck has an advance earned income credit');
  assert.ok(warned, 'no paycheck is warned of a date after 2008');
  const text = await page.textContent('#warnings li[data-code="DATE_AFTER_RULES"]');
  assert.match(text, /^Pay date: the pay date is after 2008/);
});

test('the module\'s figureRows gives calc\'s result for each paycheck, and calc\'s reason for a refused one', async () => {
  const rows = [...PAYCHECKS, { TaxDate: '01/01/2007', PayPeriods: '26', EicStatus: 'SS' },
    { TaxDate: '01/01/2007', PayPeriods: 'fortnightly' }];
  for (const rules of ['compatible', 'published']) {
    const got = await page.evaluate(async ([rows, rules]) => {
      const s = atob(self.LEVYCALC_WASM);
      const bytes = Uint8Array.from(s, (c) => c.charCodeAt(0));
      const lc = await Levycalc.load(bytes);
      return lc.figureRows(rows, rules);
    }, [rows, rules]);
    assert.equal(got.length, rows.length);
    rows.forEach((values, i) => {
      if (!got[i].Error) {
        assert.deepEqual(got[i], { ...calc(values, rules), rules }, JSON.stringify(values));
        return;
      }
      const args = ['calc', '--rules', rules];
      for (const [name, value] of Object.entries(values)) args.push('--' + OPTIONS[name], value);
      const r = spawnSync(cli, args, { encoding: 'utf8' });
      assert.notEqual(r.status, 0);
      assert.equal(r.stderr.trim(), `levycalc calc: --${OPTIONS[got[i].Error.field]}: ${got[i].Error.message}`);
    });
    assert.ok(got.filter((r) => r.Error).length === 2 && got.filter((r) => r.Error).every((r) => r.rules === rules));
  }
  await assert.rejects(page.evaluate(async () => {
    const lc = await Levycalc.load(Uint8Array.from(atob(self.LEVYCALC_WASM), (c) => c.charCodeAt(0)));
    lc.figure({ TaxDate: '01/01/2007' }, 'newest');
  }), /the rule set is compatible or published, not newest/);
});

// A field's message is calc's reason for refusing the same value.
const BAD_FIELDS = [
  ['TaxDate', '02/30/2007', 'tax-date'],
  ['TaxDate', '13/01/2007', 'tax-date'],
  ['FedExemptions', '150', 'fed-exemptions'],
  ['StateExemptions', '-1', 'state-exemptions'],
  ['GrossWages', '12,50', 'gross-wages'],
  ['YtdWages', 'ten', 'ytd-wages'],
];

test('a value the command refuses is marked beside its field as the user types, and cleared when corrected', async () => {
  await fillForm({ TaxDate: '03/01/2007', GrossWages: '1000.00' });
  for (const [field, value, option] of BAD_FIELDS) {
    const r = spawnSync(cli, ['calc', '--tax-date', field === 'TaxDate' ? value : '03/01/2007', '--pay-periods', '26',
      ...(field === 'TaxDate' ? [] : ['--' + option, value])], { encoding: 'utf8' });
    assert.notEqual(r.status, 0);
    const reason = r.stderr.trim().replace(/^levycalc calc: --[a-z0-9-]+: /, '');
    const before = await page.inputValue('#' + field);
    await page.fill('#' + field, '');
    await page.type('#' + field, value);
    assert.equal(await page.textContent(`#${field}-msg`), reason, `${field} ${value}`);
    assert.equal(await page.getAttribute('#' + field, 'aria-invalid'), 'true');
    assert.equal(await page.$$eval('#taxes tbody tr', (r) => r.length), 0, 'figures shown beside a refused value');
    assert.equal(await page.isHidden('#taxes'), true);
    await page.fill('#' + field, before);
    assert.equal(await page.textContent(`#${field}-msg`), '');
    assert.equal(await page.getAttribute('#' + field, 'aria-invalid'), null);
  }
  assert.ok(await page.$$eval('#taxes tbody tr', (r) => r.length) > 0);
});

test('the form is used with the keyboard alone', async () => {
  await page.reload();
  await page.waitForSelector('body[data-ready="yes"]');
  await page.focus('#TaxDate');
  await page.keyboard.type('05/04/2007');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'PayPeriods');
  await page.keyboard.press('Tab');
  await page.keyboard.type('1234.56');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'GrossWages');
  const want = calc({ ...DEFAULTS, TaxDate: '05/04/2007', GrossWages: '1234.56' }, 'compatible');
  const shown = await shownFigures();
  for (const f of FIGURES) assert.equal(shown[f].compatible, want[f], f);
  // Every control of the form has a label.
  const unlabelled = await page.$$eval('input, select', (all) => all.filter((e) => !e.labels || e.labels.length === 0)
    .map((e) => e.id));
  assert.deepEqual(unlabelled, []);
});

function payroll(rows, format) {
  const path = join(artifacts, `payroll-${rows}.${format}`);
  writeFileSync(path, execFileSync(process.execPath, [join(here, 'make_payroll.mjs'), String(rows), format]));
  return path;
}

// levycalc batch on the file, named as the page names it (its base name).
function batch(path, extra = []) {
  const r = spawnSync(cli, ['batch', ...extra, path.split('/').pop()], { cwd: dirname(path), maxBuffer: 1 << 28 });
  return { status: r.status, stdout: r.stdout, stderr: r.stderr.toString() };
}

async function figureFile(path, how = 'choose') {
  await page.evaluate(() => { document.getElementById('batch-status').dataset.state = ''; });
  if (how === 'choose') {
    await page.setInputFiles('#file', path);
  } else {
    // A file dropped on the drop zone, as a drag from the desktop gives it.
    const bytes = [...readFileSync(path)];
    const name = path.split('/').pop();
    await page.evaluate(([bytes, name]) => {
      const data = new DataTransfer();
      data.items.add(new File([new Uint8Array(bytes)], name, { type: 'text/csv' }));
      document.getElementById('drop').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    }, [bytes, name]);
  }
  await page.waitForSelector('#batch-status[data-state="done"], #batch-status[data-state="failed"]', { timeout: 120000 })
    .catch(async (e) => {
      e.message += '\nthe page says: ' + await page.textContent('#batch-status');
      throw e;
    });
  return page.getAttribute('#batch-status', 'data-state');
}

async function downloaded() {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  return readFileSync(await download.path());
}

test('a payroll file of 10,000 rows figured in the page downloads as the CSV of levycalc batch, byte for byte', async () => {
  const path = payroll(10000, 'csv');
  const native = batch(path);
  assert.equal(native.status, 0, native.stderr);
  assert.equal(await figureFile(path), 'done');
  const csv = await downloaded();
  assert.ok(csv.equals(native.stdout), 'the page\'s CSV differs from levycalc batch\'s');
  // Its summary of warnings is the command's.
  const listed = await page.$$eval('#messages li', (l) => l.map((e) => e.textContent));
  assert.deepEqual(listed, native.stderr.split('\n').filter(Boolean));
  const shown = await page.$$eval('#rows tbody tr', (r) => r.length);
  assert.equal(shown, 200);
  const rate = Number(await page.getAttribute('#batch-status', 'data-rows-per-second'));
  const start = process.hrtime.bigint();
  const one = batch(path, ['--threads', '1']);
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  assert.ok(one.stdout.equals(native.stdout));
  console.log(`rows per second, 10,000 rows: the page ${rate}; levycalc batch on one thread ${Math.round(10000 / seconds)} ` +
    '(the process included)');
});

test('JSON Lines dropped on the page, and the published rules, give levycalc batch --format csv', async () => {
  const path = payroll(2000, 'jsonl');
  await page.selectOption('#file-rules', 'published');
  const native = batch(path, ['--format', 'csv', '--rules', 'published']);
  assert.equal(native.status, 0, native.stderr);
  assert.equal(await figureFile(path, 'drop'), 'done');
  assert.ok((await downloaded()).equals(native.stdout));
  await page.selectOption('#file-rules', 'compatible');
});

// Valid files in the forms the command reads beyond the generated ones: a
// byte order mark, CRLF line ends, blank lines, names in other cases and
// spellings, columns in another order, quoted fields (a locality with a comma,
// a quote), a column the rows leave empty, amounts with exponents and more
// decimals than cents, and JSON Lines with numbers, nulls and escapes.
const GOOD_FILES = [
  ['bom-crlf.csv', '\ufeffpay_periods,Tax Date,GROSSWAGES,state code,Local1Code,eic status,FedExemptions\r\n' +
    'weekly,01/05/2007,400.00,NY,NYC,H,1\r\n\r\n26,2003-07-07,1.5e3,MD,"MONTGOMERY",W,\r\n' +
    'monthly,12/31/2008,5000.004,PA,"PH""L",,2\r\n12,06/01/2001,250,CA,"A,B",S,0\r\n'],
  ['members.jsonl', '{"TaxDate":"2007-02-02","GrossWages":1234.5,"PayPeriods":26,"StateCode":"NJ","EicStatus":"M"}\n\n' +
    '  {"tax_date":"03/03/2002","gross wages":"800","PayPeriods":"weekly","StateCode":null,"Local1Code":"YON\\u004bERS"}\n' +
    '{"TaxDate":"2010-10-10","GrossWages":"99999999","PayPeriods":"annual","FedStatus":"M","StateCode":"ZZ"}\n'],
];

test('files with a byte order mark, CRLF, quotes and JSON values give levycalc batch\'s bytes and notes', async () => {
  for (const [name, body] of GOOD_FILES) {
    const path = join(artifacts, name);
    writeFileSync(path, body);
    const native = batch(path, name.endsWith('.jsonl') ? ['--format', 'csv'] : []);
    assert.equal(native.status, 0, name + ': ' + native.stderr);
    assert.equal(await figureFile(path), 'done', name);
    assert.ok((await downloaded()).equals(native.stdout), name);
    const listed = await page.$$eval('#messages li', (l) => l.map((e) => e.textContent));
    assert.deepEqual(listed, native.stderr.split('\n').filter(Boolean), name);
  }
});

// Files the command refuses: the page lists its messages, line and column
// as it gives them, and offers no download.
const BAD_FILES = [
  ['bad-rows.csv', 'TaxDate,GrossWages,PayPeriods,StateCode\n01/02/2007,100.00,26,CA\n02/30/2007,100,26,CA\n' +
    '01/02/2007,"1,00",26,NY\n01/02/2007,100,400,NY\n01/02/2007,100\n'],
  ['bad-header.csv', 'TaxDate,Wages,FedTax,PayPeriods,TaxDate\n01/02/2007,1,2,26,x\n'],
  ['open-quote.csv', 'TaxDate,GrossWages,PayPeriods\n01/02/2007,"100,26\n'],
  ['bad-lines.jsonl', '{"TaxDate":"01/02/2007","GrossWages":"100","PayPeriods":"26"}\n{"TaxDate":"01/02/2007",\n' +
    '{"TaxDate":"01/02/2007","GrossWages":"100","PayPeriods":"0"}\n'],
  ['empty.csv', ''],
];

test('the errors of a bad file are the command\'s, with their line and column', async () => {
  for (const [name, body] of BAD_FILES) {
    const path = join(artifacts, name);
    writeFileSync(path, body);
    const native = batch(path, name.endsWith('.jsonl') ? ['--format', 'csv'] : []);
    assert.notEqual(native.status, 0, name);
    assert.equal(await figureFile(path), 'failed', name);
    const listed = await page.$$eval('#messages li', (l) => l.map((e) => e.textContent));
    assert.deepEqual(listed, native.stderr.split('\n').filter(Boolean), name);
    assert.equal(await page.isHidden('#download'), true, name);
  }
});

// The batch's two options the page offers, on files with bad rows and good
// ones: every row written, a bad one with its error and its input as read.
const OPTION_CASES = [
  ['bad-rows.csv', { keepGoing: true }, ['--keep-going']],
  ['bad-rows.csv', { keepGoing: true, warnings: true }, ['--keep-going', '--warnings']],
  ['bad-lines.jsonl', { keepGoing: true, warnings: true }, ['--keep-going', '--warnings', '--format', 'csv']],
  ['bom-crlf.csv', { warnings: true }, ['--warnings']],
];

test('a Warnings column and keeping going past bad rows give levycalc batch --warnings --keep-going', async () => {
  const bodies = Object.fromEntries([...BAD_FILES, ...GOOD_FILES]);
  for (const [name, options, args] of OPTION_CASES) {
    const path = join(artifacts, name);
    writeFileSync(path, bodies[name]);
    const native = batch(path, args);
    await page.setChecked('#file-warnings', Boolean(options.warnings));
    await page.setChecked('#file-keep-going', Boolean(options.keepGoing));
    assert.equal(await figureFile(path), 'done', name);
    assert.ok((await downloaded()).equals(native.stdout), `${name} ${args.join(' ')}`);
    const listed = await page.$$eval('#messages li', (l) => l.map((e) => e.textContent));
    assert.deepEqual(listed, native.stderr.split('\n').filter(Boolean), name);
  }
  await page.setChecked('#file-warnings', false);
  await page.setChecked('#file-keep-going', false);
});

test('screenshots at a desktop and a phone width', async () => {
  await fillForm({ ...DEFAULTS, ...PAYCHECKS[1] });
  await page.check('#published');
  await figureFile(payroll(300, 'csv'));
  for (const [name, width, height] of [['desktop', 1280, 900], ['phone', 390, 844]]) {
    await page.setViewportSize({ width, height });
    const path = join(artifacts, `page-${name}.png`);
    await page.screenshot({ path, fullPage: true });
    // The page fits the width: nothing runs off the side but the file's table, which scrolls.
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
    assert.equal(overflow, 0, `${name}: the page is wider than the window`);
    await page.locator('.results').screenshot({ path: join(artifacts, `page-${name}-withholding.png`) });
  }
  await page.setViewportSize({ width: 1280, height: 900 });
  // The messages: a refused value beside its field, a bad file's errors.
  await page.fill('#TaxDate', '02/30/2008');
  await page.fill('#FedExemptions', '150');
  const [name, body] = BAD_FILES[0];
  writeFileSync(join(artifacts, name), body);
  assert.equal(await figureFile(join(artifacts, name)), 'failed');
  await page.screenshot({ path: join(artifacts, 'page-errors-desktop.png'), fullPage: true });
});

test('the page opened from disk figures a paycheck and a file, and asks for nothing but its files', async () => {
  const disk = await browser.newContext({ acceptDownloads: true });
  disk.setDefaultTimeout(30000);
  const asked = [];
  const p = await disk.newPage();
  p.on('request', (r) => asked.push(r.url()));
  try {
    await p.goto('file://' + join(site, 'index.html'));
    await p.waitForSelector('body[data-ready="yes"]');
    const values = { ...DEFAULTS, ...PAYCHECKS[0] };
    for (const [name, value] of Object.entries(values)) {
      if (SELECTS.has(name)) await p.selectOption('#' + name, value);
      else await p.fill('#' + name, value);
    }
    assert.equal(await p.textContent('#taxes tr[data-figure="NetPay"] .compatible'), calc(values, 'compatible').NetPay);
    const path = payroll(500, 'csv');
    await p.setInputFiles('#file', path);
    await p.waitForSelector('#batch-status[data-state="done"]', { timeout: 120000 });
    const [download] = await Promise.all([p.waitForEvent('download'), p.click('#download')]);
    assert.ok(readFileSync(await download.path()).equals(batch(path).stdout));
    assert.deepEqual(asked.filter((u) => !u.startsWith('file://') && !u.startsWith('blob:')), []);
  } finally {
    await disk.close();
  }
});

test('the page asks for nothing but its own files, and none of its scripts failed', () => {
  assert.deepEqual(pageErrors, []);
  const foreign = requests.filter((u) => !u.startsWith(server.origin + '/'));
  assert.deepEqual(foreign, []);
  const files = new Set(requests.map((u) => new URL(u).pathname));
  assert.ok(files.has('/levycalc.wasm.js') && files.has('/index.html'));
});
