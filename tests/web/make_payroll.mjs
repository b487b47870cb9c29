// A payroll of many rows made from a fixed seed, for the page's batch test:
// make_payroll.mjs ROWS FORMAT(csv|jsonl) > file. The same arguments give the
// same bytes. The rows run through many states, every pay frequency, both
// filing statuses, dates from 2000 to 2010, the localities with a formula
// (New York City, Yonkers, Philadelphia, Maryland counties), extra and fixed
// withholding, deductions, wages earlier in the year past the wage bases,
// and values the library warns about.
import { argv, stdout } from 'node:process';

let state = 0x9e3779b97f4a7c15n;
function next() {  // splitmix64
  state = (state + 0x9e3779b97f4a7c15n) & 0xffffffffffffffffn;
  let z = state;
  z = ((z ^ (z >> 30n)) * 0xbf58476d1ce4e5b9n) & 0xffffffffffffffffn;
  z = ((z ^ (z >> 27n)) * 0x94d049bb133111ebn) & 0xffffffffffffffffn;
  return z ^ (z >> 31n);
}
const below = (n) => Number(next() % BigInt(n));
const pick = (list) => list[below(list.length)];
const cents = (most) => (below(most) / 100).toFixed(2);

const STATES = ['AL', 'AZ', 'AR', 'CA', 'CO', 'CT', 'DE', 'DC', 'GA', 'HI', 'ID', 'IL', 'IN', 'IA', 'KS', 'KY', 'LA',
  'ME', 'MD', 'MA', 'MI', 'MN', 'MS', 'MO', 'MT', 'NE', 'NJ', 'NM', 'NY', 'NC', 'ND', 'OH', 'OK', 'OR', 'PA', 'PR',
  'RI', 'SC', 'UT', 'VT', 'VA', 'WV', 'WI', 'TX', 'FL', 'WA', 'NV', 'TN', 'AK', 'NH', 'SD', 'WY', 'ZZ', ''];
const FREQUENCIES = ['weekly', 'biweekly', 'semimonthly', 'monthly', '52', '26', '24', '12', 'quarterly', 'daily', 'annual'];
const COUNTIES = ['MONTGOMERY', 'BALTIMORE', 'HOWARD', 'PRINCE GEO', 'WORCESTER', 'ST. MARYS'];
const HEADER = ['TaxDate', 'GrossWages', 'YtdWages', 'IncomeTaxDeductions', 'PretaxDeductions', 'FedExtraAmount',
  'FedFixedPercent', 'StateExtraAmount', 'StateFixedAmount', 'Local1Rate', 'PayPeriods', 'FedExemptions',
  'StateExemptions', 'FedStatus', 'StateStatus', 'StateCode', 'SdiStateCode', 'Local1Code', 'Local2Code', 'EicStatus'];

function row(i) {
  const code = STATES[i % STATES.length];
  const year = 2000 + below(11), month = 1 + below(12), day = 1 + below(28);
  const date = below(2) ? `${String(month).padStart(2, '0')}/${String(day).padStart(2, '0')}/${year}`
    : `${year}-${String(month).padStart(2, '0')}-${String(day).padStart(2, '0')}`;
  let local1 = '', local2 = '';
  if (code === 'NY') local1 = pick(['NYC', 'YONKERS', '', 'NYC']);
  if (code === 'PA') local1 = pick(['PHL', '']);
  if (code === 'MD') local1 = pick(COUNTIES);
  if (code === 'NY' && local1 === 'NYC' && below(4) === 0) local2 = 'YONKERS';
  const r = {
    TaxDate: date,
    GrossWages: cents(below(8) === 0 ? 2500000 : 600000),
    YtdWages: below(3) === 0 ? cents(12000000) : '',
    IncomeTaxDeductions: below(4) === 0 ? cents(20000) : '',
    PretaxDeductions: below(4) === 0 ? cents(30000) : '',
    FedExtraAmount: below(10) === 0 ? cents(5000) : '',
    FedFixedPercent: below(40) === 0 ? String(below(30)) : '',
    StateExtraAmount: below(12) === 0 ? cents(3000) : '',
    StateFixedAmount: below(50) === 0 ? cents(10000) : '',
    Local1Rate: below(60) === 0 ? (below(300) / 100).toString() : '',
    PayPeriods: pick(FREQUENCIES),
    FedExemptions: String(below(20) === 0 ? 99 : below(8)),
    StateExemptions: String(below(6)),
    FedStatus: pick(['S', 'M', 'S', 'M', 'H']),
    StateStatus: pick(['S', 'M', 'H', '']),
    StateCode: code,
    SdiStateCode: below(20) === 0 ? pick(['CA', 'NJ', 'NY', 'HI', 'RI']) : '',
    Local1Code: local1,
    Local2Code: local2,
    EicStatus: below(5) === 0 ? pick(['S', 'M', 'W', 'H']) : '',
  };
  return r;
}

function csvField(s) {
  return /[",\n\r]/.test(s) ? '"' + s.replace(/"/g, '""') + '"' : s;
}

const rows = Number(argv[2] || 10000), format = argv[3] || 'csv';
const out = [];
if (format === 'csv') out.push(HEADER.join(','));
for (let i = 0; i < rows; ++i) {
  const r = row(i);
  if (format === 'csv') out.push(HEADER.map((h) => csvField(r[h])).join(','));
  else out.push(JSON.stringify(Object.fromEntries(Object.entries(r).filter(([, v]) => v !== ''))));
}
stdout.write(out.join('\n') + '\n');
