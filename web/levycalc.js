// levycalc in the browser: the library compiled to WebAssembly (levycalc.wasm,
// built by scripts/build-web.sh), figured on this machine, nothing sent
// anywhere. A classic script, so that the page works opened from disk: it
// defines Levycalc on the global scope of a page or of a worker.
//
//   const lc = await Levycalc.load(wasmModule);
//   lc.figure({TaxDate: '06/15/2007', GrossWages: '1500.00', PayPeriods: 'biweekly', ...}, 'compatible')
//     -> {TaxDate, GrossWages, FedTax, FicaTax, MedTax, StateTax, SdiTax, Local1Tax,
//         Local2Tax, TotalTax, EicPayment, NetPay, Warnings: [{code, field, text}], rules}
//        (amounts as strings of the digits the command writes, "123.45"), or {Error: {field, message}, rules}
//   lc.figureRows([paycheck, ...], rules) -> [result, ...]
//   lc.batch(bytes, name, rules, onProgress, {warnings, keepGoing})
//     -> {ok, csv, messages, rows, badRows}: levycalc batch --format csv
//        [--warnings] [--keep-going]; ok: the CSV was written
//
// The field names are the command's batch columns (Levycalc.FIELDS), and
// EicStatus for the advance earned income credit.
function levycalcLibrary(scope) {
  'use strict';

  const FIELDS = [
    'TaxDate', 'GrossWages', 'YtdWages', 'IncomeTaxDeductions', 'PretaxDeductions',
    'FedExtraAmount', 'FedExtraPercent', 'FedFixedAmount', 'FedFixedPercent',
    'StateExtraAmount', 'StateExtraPercent', 'StateFixedAmount', 'StateFixedPercent',
    'Local1Rate', 'Local2Rate', 'PayPeriods', 'FedExemptions', 'StateExemptions',
    'FedStatus', 'StateStatus', 'StateCode', 'SdiStateCode', 'Local1Code', 'Local2Code'];
  const RESULTS = ['FedTax', 'FicaTax', 'MedTax', 'StateTax', 'SdiTax', 'Local1Tax', 'Local2Tax'];
  const RULES = {compatible: 0, published: 1};

  // The few WASI calls the module imports (writes to the console, and the
  // calls a C library may make at its start or end), answered here: the
  // browser has no WASI. Only standard output and error exist.
  function wasiImports(memory) {
    const ERRNO_SUCCESS = 0, ERRNO_BADF = 8, ERRNO_NOSYS = 52, ERRNO_SPIPE = 70;
    const pending = {1: '', 2: ''};
    const decoder = new TextDecoder();
    const view = () => new DataView(memory().buffer);
    return {
      fd_write(fd, iovs, iovsLen, written) {
        if (fd !== 1 && fd !== 2) return ERRNO_BADF;
        const v = view();
        let total = 0;
        for (let i = 0; i < iovsLen; ++i) {
          const ptr = v.getUint32(iovs + 8 * i, true), len = v.getUint32(iovs + 8 * i + 4, true);
          pending[fd] += decoder.decode(new Uint8Array(memory().buffer, ptr, len));
          total += len;
        }
        let nl;
        while ((nl = pending[fd].indexOf('\n')) >= 0) {
          (fd === 1 ? console.log : console.error)(pending[fd].slice(0, nl));
          pending[fd] = pending[fd].slice(nl + 1);
        }
        v.setUint32(written, total, true);
        return ERRNO_SUCCESS;
      },
      fd_seek() { return ERRNO_SPIPE; },
      fd_close() { return ERRNO_SUCCESS; },
      fd_fdstat_get() { return ERRNO_BADF; },
      proc_exit(code) { throw new Error('levycalc: the module exited with status ' + code); },
      environ_sizes_get(count, size) {
        const v = view();
        v.setUint32(count, 0, true);
        v.setUint32(size, 0, true);
        return ERRNO_SUCCESS;
      },
      environ_get() { return ERRNO_SUCCESS; },
      args_sizes_get(count, size) { return this.environ_sizes_get(count, size); },
      args_get() { return ERRNO_SUCCESS; },
      clock_time_get(id, precision, out) {
        view().setBigUint64(out, BigInt(Math.round(Date.now())) * 1000000n, true);
        return ERRNO_SUCCESS;
      },
      random_get() { return ERRNO_NOSYS; },
    };
  }

  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  function text(value) {
    if (value === undefined || value === null) return '';
    return String(value);
  }

  class Levycalc {
    constructor(instance) {
      this.exports = instance.exports;
    }

    // module: a WebAssembly.Module, or the bytes of levycalc.wasm.
    static async load(module) {
      if (!(module instanceof WebAssembly.Module)) module = await WebAssembly.compile(module);
      let memory = null;
      const instance = await WebAssembly.instantiate(module, {
        wasi_snapshot_preview1: wasiImports(() => memory),
      });
      memory = instance.exports.memory;
      instance.exports._initialize();
      return new Levycalc(instance);
    }

    get version() {
      return this.cString(this.exports.web_version());
    }

    cString(ptr) {
      const bytes = new Uint8Array(this.exports.memory.buffer);
      let end = ptr;
      while (bytes[end] !== 0) ++end;
      return decoder.decode(bytes.subarray(ptr, end));
    }

    lastText() {
      const ptr = this.exports.web_text(), size = this.exports.web_text_size();
      return decoder.decode(new Uint8Array(this.exports.memory.buffer, ptr, size));
    }

    // Copies bytes into the module's memory; the caller frees the pointer.
    copyIn(bytes) {
      const ptr = this.exports.web_alloc(bytes.length);
      new Uint8Array(this.exports.memory.buffer, ptr, bytes.length).set(bytes);
      return ptr;
    }

    static rulesOf(rules) {
      const r = RULES[rules === undefined ? 'compatible' : rules];
      if (r === undefined) throw new RangeError('levycalc: the rule set is compatible or published, not ' + rules);
      return r;
    }

    figure(paycheck, rules) {
      const r = Levycalc.rulesOf(rules);
      const parts = [...FIELDS, 'EicStatus'].map((name) => encoder.encode(text(paycheck[name])));
      const size = parts.reduce((n, p) => n + 4 + p.length, 0);
      const packed = new Uint8Array(size);
      const view = new DataView(packed.buffer);
      let at = 0;
      for (const p of parts) {
        view.setUint32(at, p.length, true);
        packed.set(p, at + 4);
        at += 4 + p.length;
      }
      const ptr = this.copyIn(packed);
      try {
        this.exports.web_figure(ptr, r);
      } finally {
        this.exports.web_free(ptr);
      }
      const result = JSON.parse(this.lastText());
      result.rules = rules === undefined ? 'compatible' : rules;
      return result;
    }

    figureRows(rows, rules) {
      return rows.map((row) => this.figure(row, rules));
    }

    // A payroll file as levycalc batch figures it (CSV output). onProgress
    // (rows, bytesTaken, bytesTotal) is called after each block of rows.
    batch(bytes, name, rules, onProgress, options = {}, blockRows = 500) {
      const r = Levycalc.rulesOf(rules);
      const e = this.exports;
      const data = this.copyIn(bytes);
      const nameBytes = encoder.encode(name + '\0');
      const namePtr = this.copyIn(nameBytes);
      try {
        const flags = (options.warnings ? 1 : 0) | (options.keepGoing ? 2 : 0);
        if (e.web_batch_begin(data, bytes.length, namePtr, r, flags) === 0) {
          while (e.web_batch_step(blockRows) === blockRows) {
            if (onProgress) onProgress(e.web_batch_rows(), e.web_batch_consumed(), bytes.length);
          }
        }
        if (onProgress) onProgress(e.web_batch_rows(), bytes.length, bytes.length);
        e.web_batch_output();
        const csv = this.lastText();
        e.web_batch_messages();
        const messages = this.lastText();
        return {ok: e.web_batch_failed() === 0, csv, messages, rows: e.web_batch_rows(), badRows: e.web_batch_bad_rows()};
      } finally {
        e.web_batch_end();
        e.web_free(data);
        e.web_free(namePtr);
      }
    }
  }
  Levycalc.FIELDS = FIELDS;
  Levycalc.RESULTS = RESULTS;
  scope.Levycalc = Levycalc;
}
levycalcLibrary(self);
