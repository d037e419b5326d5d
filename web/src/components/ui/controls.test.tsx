import { fireEvent, render, screen } from '@testing-library/react';
import type { ChangeEvent } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { LanguageProvider } from '../../i18n/LanguageProvider';
import { Button } from './Button';
import { Input } from './Input';
import { mergeClassNames } from './mergeClassNames';
import { Pagination } from './Pagination';
import { Slider } from './Slider';

describe('mergeClassNames', () => {
  it.each<[unknown[], string]>([
    [['h-10 px-4', 'h-9'], 'px-4 h-9'],
    [['bg-apple-blue text-white', 'bg-red-500'], 'text-white bg-red-500'],
    [['text-apple-secondary', 'text-apple-blue'], 'text-apple-blue'],
    [['px-3 py-2', 'p-1'], 'p-1'],
    [['a', false, null, undefined, '', 'b'], 'a b'],
    [[['a', ['b']], { c: true, d: false }], 'a b c'],
    [['text-sm', 'text-apple-text'], 'text-sm text-apple-text'],
  ])('%j gives %s', (inputs, expected) => {
    expect(mergeClassNames(...(inputs as Parameters<typeof mergeClassNames>))).toBe(expected);
  });

  it("lets a caller's size win over the button's own", () => {
    render(<Button size="icon" className="h-8 w-8" />);
    const classes = screen.getByRole('button').className.split(' ');
    expect(classes).toEqual(expect.arrayContaining(['h-8', 'w-8']));
    expect(classes).not.toContain('h-10');
    expect(classes).not.toContain('w-10');
  });
});

describe('number Input stepping', () => {
  const step = (props: Record<string, unknown>, direction: 'Increase' | 'Decrease') => {
    const onChange = vi.fn<(event: ChangeEvent<HTMLInputElement>) => void>();
    render(<Input type="number" name="width" onChange={onChange} {...props} />);
    fireEvent.click(screen.getByRole('button', { name: direction }));
    return onChange;
  };

  it.each<[string, Record<string, unknown>, 'Increase' | 'Decrease', string | null]>([
    ['at the upper bound', { value: 5, step: 1, max: 5 }, 'Increase', null],
    ['below the upper bound', { value: 5, step: 1, max: 5 }, 'Decrease', '4'],
    ['at the lower bound 0', { value: 0, min: 0 }, 'Decrease', null],
    ['with no lower bound', { value: 0 }, 'Decrease', '-1'],
    ['with a numeric max of 0', { value: 0, max: 0 }, 'Increase', null],
    ['from text values', { value: '2.5', step: '0.5', max: '3' }, 'Increase', '3'],
    ['with a text step of 0', { value: '7', step: '0' }, 'Increase', '8'],
    ['from an unreadable text', { value: 'abc' }, 'Increase', '1'],
    ['without rounding to the step', { value: 0.1, step: 0.2 }, 'Increase', '0.30000000000000004'],
    ['outside the bounds (no clamping)', { value: 10, step: 3, max: 12 }, 'Increase', null],
  ])('%s', (_case, props, direction, reported) => {
    const onChange = step(props, direction);
    if (reported === null) {
      expect(onChange).not.toHaveBeenCalled();
    } else {
      expect(onChange).toHaveBeenCalledTimes(1);
      const event = onChange.mock.calls[0][0];
      expect(event.type).toBe('change');
      expect(event.target).toMatchObject({ value: reported, name: 'width', type: 'number' });
      expect(event.currentTarget).toBe(event.target);
      expect(event.isDefaultPrevented()).toBe(false);
    }
  });

  it('does nothing while disabled', () => {
    render(<Input type="number" value={1} onChange={vi.fn()} disabled />);
    expect(screen.getByRole('button', { name: 'Increase' })).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Decrease' })).toBeDisabled();
  });

  it('puts the first width and height classes on the row and keeps the rest on the field', () => {
    const { container } = render(
      <Input type="number" value={1} onChange={vi.fn()} className="w-24 h-8 text-right w-40" />,
    );
    const row = container.firstElementChild as HTMLElement;
    const field = screen.getByRole('spinbutton');
    expect(row.className.split(' ')).toEqual(expect.arrayContaining(['w-24', 'h-8']));
    expect(row.className).not.toContain('w-40');
    expect(field.className).toContain('text-right');
    expect(field.className.split(' ').filter((name) => /^!?[wh]-/.test(name))).toEqual([]);
  });

  it.each([
    ['text', 'abc'],
    ['number', '12'],
  ])('a %s field with a value and no onChange is read-only and shows it', (type, value) => {
    render(<Input type={type} value={value} />);
    const field = screen.getByDisplayValue(value);
    expect(field).toHaveProperty('readOnly', true);
  });

  it('a caller that passes readOnly decides', () => {
    render(<Input value="x" readOnly={false} />);
    expect(screen.getByDisplayValue('x')).toHaveProperty('readOnly', false);
  });
});

describe('Slider', () => {
  it.each<[Record<string, unknown>, string]>([
    [{ value: 2, step: 0.5 }, '2.0'],
    [{ value: 69.6 }, '70'],
    [{ min: 10 }, '10'],
    [{ value: Number.NaN, min: 5 }, '5'],
    [{ value: 70, unit: '%' }, '70%'],
  ])('%j shows %s', (props, text) => {
    const { container } = render(<Slider {...props} />);
    expect(container.querySelector('.text-right')?.textContent).toBe(text);
  });

  it('reports a moved thumb as a number', () => {
    const onValueChange = vi.fn();
    render(<Slider value={10} onValueChange={onValueChange} />);
    fireEvent.change(screen.getByRole('slider'), { target: { value: '42' } });
    expect(onValueChange).toHaveBeenCalledWith(42);
  });

  it('hides the value box when asked', () => {
    const { container } = render(<Slider value={3} showValue={false} />);
    expect(container.querySelector('.text-right')).toBeNull();
  });
});

describe('Pagination', () => {
  it('renders nothing for a single page', () => {
    const { container } = render(
      <Pagination currentPage={1} totalPages={1} onPageChange={vi.fn()} />,
    );
    expect(container).toBeEmptyDOMElement();
  });

  it.each([
    [1, 3, true, false],
    [2, 3, false, false],
    [3, 3, false, true],
  ])(
    'on page %i of %i: previous disabled %s, next disabled %s',
    (current, total, prevOff, nextOff) => {
      const onPageChange = vi.fn();
      render(
        <LanguageProvider>
          <Pagination currentPage={current} totalPages={total} onPageChange={onPageChange} />
        </LanguageProvider>,
      );
      const previous = screen.getByRole('button', { name: /Previous/ });
      const next = screen.getByRole('button', { name: /Next/ });
      expect(previous).toHaveProperty('disabled', prevOff);
      expect(next).toHaveProperty('disabled', nextOff);
      fireEvent.click(previous);
      fireEvent.click(next);
      const expected = [...(prevOff ? [] : [[current - 1]]), ...(nextOff ? [] : [[current + 1]])];
      expect(onPageChange.mock.calls).toEqual(expected);
    },
  );
});
