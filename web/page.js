// The page: one paycheck's form, figured as the user types, and a payroll
// file figured in a worker. Every text the user gives is shown through
// textContent, never as markup; nothing is stored and nothing is sent.
(function page() {
  'use strict';

  const STATES = [
    ['', 'None (no state income tax figured)'],
    ['AL', 'Alabama'], ['AK', 'Alaska'], ['AZ', 'Arizona'], ['AR', 'Arkansas'], ['CA', 'California'],
    ['CO', 'Colorado'], ['CT', 'Connecticut'], ['DE', 'Delaware'], ['DC', 'District of Columbia'],
    ['FL', 'Florida'], ['GA', 'Georgia'], ['HI', 'Hawaii'], ['ID', 'Idaho'], ['IL', 'Illinois'],
    ['IN', 'Indiana'], ['IA', 'Iowa'], ['KS', 'Kansas'], ['KY', 'Kentucky'], ['LA', 'Louisiana'],
    ['ME', 'Maine'], ['MD', 'Maryland'], ['MA', 'Massachusetts'], ['MI', 'Michigan'], ['MN', 'Minnesota'],
    ['MS', 'Mississippi'], ['MO', 'Missouri'], ['MT', 'Montana'], ['NE', 'Nebraska'], ['NV', 'Nevada'],
    ['NH', 'New Hampshire'], ['NJ', 'New Jersey'], ['NM', 'New Mexico'], ['NY', 'New York'],
    ['NC', 'North Carolina'], ['ND', 'North Dakota'], ['OH', 'Ohio'], ['OK', 'Oklahoma'], ['OR', 'Oregon'],
    ['PA', 'Pennsylvania'], ['PR', 'Puerto Rico'], ['RI', 'Rhode Island'], ['SC', 'South Carolina'],
    ['SD', 'South Dakota'], ['TN', 'Tennessee'], ['TX', 'Texas'], ['UT', 'Utah'], ['VT', 'Vermont'],
    ['VA', 'Virginia'], ['WA', 'Washington'], ['WV', 'West Virginia'], ['WI', 'Wisconsin'], ['WY', 'Wyoming']];
  const LOCALITIES = ['NYC', 'YONKERS', 'PHL', 'ALLEGANY', 'ANNE ARUND', 'BALT CITY', 'BALTIMORE', 'CALVERT',
    'CAROLINE', 'CARROLL', 'CECIL', 'CHARLES', 'DORCHESTER', 'FREDERICK', 'GARRETT', 'HARFORD', 'HOWARD', 'KENT',
    'MONTGOMERY', 'PRINCE GEO', 'QUEEN ANNE', 'ST. MARYS', 'SOMERSET', 'TALBOT', 'WASHINGTON', 'WICOMICO',
    'WORCESTER'];
  const TAXES = [
    ['FedTax', 'Federal income tax'], ['FicaTax', 'Social Security'], ['MedTax', 'Medicare'],
    ['StateTax', 'State income tax'], ['SdiTax', 'State disability insurance'], ['Local1Tax', 'Local tax'],
    ['Local2Tax', 'Second local tax'], ['TotalTax', 'Total withheld'], ['EicPayment', 'Advance earned income credit'],
    ['NetPay', 'Net pay']];
  const FIELD_LABELS = {};

  const $ = (id) => document.getElementById(id);
  const form = $('paycheck');
  let library = null, wasmModule = null;

  function add(parent, tag, textValue, className) {
    const e = document.createElement(tag);
    if (textValue !== undefined) e.textContent = textValue;
    if (className) e.className = className;
    parent.appendChild(e);
    return e;
  }

  for (const [code, name] of STATES) {
    const o = add($('StateCode'), 'option', code ? code + ' — ' + name : name);
    o.value = code;
  }
  for (const l of LOCALITIES) add($('localities'), 'option').value = l;
  for (const label of form.querySelectorAll('label[for]')) FIELD_LABELS[label.htmlFor] = label.textContent;

  // ---- Amounts in cents, from the digits the library writes ----------------
  function cents(amount) {
    const negative = amount.startsWith('-');
    const [whole, frac] = (negative ? amount.slice(1) : amount).split('.');
    const c = BigInt(whole) * 100n + BigInt(frac || '0');
    return negative ? -c : c;
  }
  function amountText(c) {
    const negative = c < 0n;
    const a = negative ? -c : c;
    const frac = String(a % 100n).padStart(2, '0');
    return (negative ? '-' : '') + String(a / 100n) + '.' + frac;
  }

  // ---- One paycheck ----------------------------------------------------------
  function formValues() {
    const values = {};
    for (const e of form.elements) if (e.name) values[e.name] = e.value.trim();
    values.Local1Code = values.Local1Code.toUpperCase();
    values.Local2Code = values.Local2Code.toUpperCase();
    return values;
  }

  function setMessage(name, message) {
    const field = $(name), msg = $(name + '-msg');
    if (!field || !msg) return;
    msg.textContent = message;
    if (message) field.setAttribute('aria-invalid', 'true');
    else field.removeAttribute('aria-invalid');
  }

  // Each field is read alone, as the command reads it, so that every field
  // at fault shows its own message at once.
  function checkFields(values) {
    let ok = true;
    for (const name of Object.keys(values)) {
      if (values[name] === '' || !$(name + '-msg')) continue;
      const r = library.figure({[name]: values[name], PayPeriods: name === 'PayPeriods' ? values[name] : 'weekly'});
      const message = r.Error && r.Error.field === name ? r.Error.message : '';
      setMessage(name, message);
      ok = ok && !message;
    }
    for (const name of Object.keys(values)) if (values[name] === '' && $(name + '-msg')) setMessage(name, '');
    return ok;
  }

  function showFigures(values) {
    const body = $('taxes').tBodies[0];
    body.replaceChildren();
    $('warnings').replaceChildren();
    const published = $('published').checked;
    $('taxes').classList.toggle('with-published', published);
    $('taxes').hidden = true;  // until there are figures to show
    if (!checkFields(values)) {
      $('figure-status').textContent = 'Correct the fields marked beside them.';
      return;
    }
    if (!values.TaxDate) {
      $('figure-status').textContent = 'Enter the pay date: it selects every rule.';
      return;
    }
    const compatible = library.figure(values, 'compatible');
    const other = published ? library.figure(values, 'published') : null;
    if (compatible.Error) {  // a field the single reading let through cannot fail together; shown all the same
      setMessage(compatible.Error.field, compatible.Error.message);
      $('figure-status').textContent = 'Correct the fields marked beside them.';
      return;
    }
    $('taxes').hidden = false;
    $('figure-status').textContent = 'Pay date ' + compatible.TaxDate + ', gross wages ' + compatible.GrossWages + '.';
    for (const [key, label] of TAXES) {
      const tr = add(body, 'tr', undefined, key === 'TotalTax' || key === 'NetPay' ? 'sum' : '');
      tr.dataset.figure = key;
      add(tr, 'th', label).scope = 'row';
      add(tr, 'td', compatible[key], 'num compatible');
      if (published) {
        add(tr, 'td', other[key], 'num published-col published');
        const d = cents(other[key]) - cents(compatible[key]);
        add(tr, 'td', d === 0n ? '—' : (d > 0n ? '+' : '') + amountText(d), 'num published-col difference');
      }
    }
    const list = $('warnings');
    const warnings = published ? [...compatible.Warnings] : compatible.Warnings;
    if (published)
      for (const w of other.Warnings)
        if (!warnings.some((x) => x.code === w.code && x.field === w.field)) warnings.push(w);
    for (const w of warnings) {
      const li = add(list, 'li');
      li.dataset.code = w.code;
      add(li, 'strong', (FIELD_LABELS[w.field] || w.field) + ': ');
      li.appendChild(document.createTextNode(w.text + ' (the figures stand).'));
    }
  }

  function refigure() {
    if (library) showFigures(formValues());
  }
  form.addEventListener('input', refigure);
  form.addEventListener('change', refigure);
  form.addEventListener('submit', (e) => e.preventDefault());
  $('published').addEventListener('change', refigure);

  // ---- A payroll file --------------------------------------------------------
  // RFC 4180 as the command writes it: a field in quotes doubles its quotes.
  function parseCsv(textValue) {
    const rows = [];
    let row = [], field = '', quoted = false;
    for (let i = 0; i < textValue.length; ++i) {
      const c = textValue[i];
      if (quoted) {
        if (c === '"' && textValue[i + 1] === '"') { field += '"'; ++i; }
        else if (c === '"') quoted = false;
        else field += c;
      } else if (c === '"') quoted = true;
      else if (c === ',') { row.push(field); field = ''; }
      else if (c === '\n') { row.push(field); rows.push(row); row = []; field = ''; }
      else field += c;
    }
    if (field !== '' || row.length) { row.push(field); rows.push(row); }
    return rows;
  }

  const SHOWN_ROWS = 200;
  let downloadUrl = null;

  function showBatch(result, name) {
    const status = $('batch-status');
    // The command's messages: errors with their line and column, or the notes
    // and the summary of warnings of a file figured.
    const messages = $('messages');
    messages.replaceChildren();
    messages.className = result.ok && !result.badRows ? 'notes' : 'errors';
    for (const line of result.messages.split('\n')) if (line) add(messages, 'li', line);
    if (!result.ok) {
      status.textContent = name + ': not figured; the errors are listed below, with their line and column.';
      status.dataset.state = 'failed';
      return;
    }
    const rate = result.seconds > 0 ? Math.round(result.rows / result.seconds) : 0;
    status.dataset.rowsPerSecond = String(rate);
    status.textContent = name + ': ' + result.rows + ' rows figured in ' + result.seconds.toFixed(2) + ' s (' + rate +
      ' rows a second) on this computer.' +
      (result.badRows > 0 ? ' ' + result.badRows + ' bad rows are written with their error, listed below.' : '') +
      (result.rows > SHOWN_ROWS ? ' The table shows the first ' + SHOWN_ROWS + '; the download holds every row.' : '');
    const rows = parseCsv(result.csv);
    const table = $('rows');
    const head = table.tHead, body = table.tBodies[0];
    head.replaceChildren();
    body.replaceChildren();
    const htr = add(head, 'tr');
    for (const h of rows[0]) add(htr, 'th', h).scope = 'col';
    const figures = rows[0].map((h) => Levycalc.RESULTS.includes(h));
    for (const r of rows.slice(1, SHOWN_ROWS + 1)) {
      const tr = add(body, 'tr');
      r.forEach((cell, i) => add(tr, 'td', cell, figures[i] ? 'num' : ''));
    }
    table.hidden = false;
    if (downloadUrl) URL.revokeObjectURL(downloadUrl);
    downloadUrl = URL.createObjectURL(new Blob([result.csv], {type: 'text/csv'}));
    const a = $('download');
    a.href = downloadUrl;
    a.download = name.replace(/\.[^.]*$/, '') + '-results.csv';
    a.hidden = false;
    status.dataset.state = 'done';
  }

  let worker = null;
  function figureFile(file) {
    if (!wasmModule) return;
    const status = $('batch-status'), progress = $('progress');
    $('download').hidden = true;
    $('rows').hidden = true;
    $('messages').replaceChildren();
    status.dataset.state = 'working';
    status.textContent = 'Reading ' + file.name + '…';
    progress.hidden = false;
    progress.value = 0;
    file.arrayBuffer().then((bytes) => {
      if (worker) worker.terminate();
      const source = '(' + levycalcLibrary.toString() + ')(self);\n(' + levycalcWorker.toString() + ')(self);\n';
      const url = URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
      worker = new Worker(url);
      URL.revokeObjectURL(url);
      worker.onmessage = (event) => {
        const m = event.data;
        if (m.progress) {
          progress.value = m.progress.total > 0 ? m.progress.taken / m.progress.total : 1;
          status.textContent = file.name + ': ' + m.progress.rows + ' rows figured…';
        } else if (m.result) {
          progress.value = 1;
          progress.hidden = true;
          try {
            showBatch(m.result, file.name);
          } catch (e) {
            status.dataset.state = 'failed';
            status.textContent = file.name + ': the results could not be shown: ' + e.message;
          }
        } else {
          progress.hidden = true;
          status.dataset.state = 'failed';
          status.textContent = file.name + ': ' + m.failure;
        }
      };
      const options = {warnings: $('file-warnings').checked, keepGoing: $('file-keep-going').checked};
      worker.postMessage({module: wasmModule, bytes, name: file.name, rules: $('file-rules').value, options}, [bytes]);
    }, (e) => {
      status.dataset.state = 'failed';
      status.textContent = file.name + ' cannot be read: ' + e.message;
    });
  }

  $('file').addEventListener('change', (e) => {
    if (e.target.files.length) figureFile(e.target.files[0]);
    // Choosing the same file again (after changing an option) is a change too.
    e.target.value = '';
  });
  const drop = $('drop');
  drop.addEventListener('dragover', (e) => {
    e.preventDefault();
    drop.classList.add('over');
  });
  drop.addEventListener('dragleave', () => drop.classList.remove('over'));
  drop.addEventListener('drop', (e) => {
    e.preventDefault();
    drop.classList.remove('over');
    if (e.dataTransfer.files.length) figureFile(e.dataTransfer.files[0]);
  });

  // ---- Start -------------------------------------------------------------------
  function bytesOf(base64) {
    const s = atob(base64);
    const bytes = new Uint8Array(s.length);
    for (let i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
    return bytes;
  }
  WebAssembly.compile(bytesOf(self.LEVYCALC_WASM))
    .then((module) => {
      wasmModule = module;
      return Levycalc.load(module);
    })
    .then((lc) => {
      library = lc;
      $('version').textContent = lc.version;
      $('load-status').textContent = 'Ready: the calculator runs in this page, on this computer.';
      document.body.dataset.ready = 'yes';
      refigure();
    }, (e) => {
      $('load-status').textContent = 'The calculator could not start: ' + e.message;
      document.body.dataset.ready = 'failed';
    });
})();
